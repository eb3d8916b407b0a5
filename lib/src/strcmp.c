/* strcmp(s, t): below, equal to or above 0 as s sorts before, with or
   after t, the bytes compared as unsigned. */
strcmp(s, t)
char *s, *t;
{
    while (*s == *t) {
        if (*s == 0)
            return 0;
        s++;
        t++;
    }
    return (*s & 255) - (*t & 255);
}
