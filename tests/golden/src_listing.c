/* Missing semicolons and stray characters fall on nearby lines, the last unfinished. */
int a
int b;
@ ` \
int d @ 1e300;
int f
