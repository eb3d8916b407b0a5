/* strchr(s, c): the first byte c in s (its end when c is 0), or 0. */
char *strchr(s, c)
char *s;
int c;
{
    c &= 255;
    for (;;) {
        if ((*s & 255) == c)
            return s;
        if (*s == 0)
            return 0;
        s++;
    }
}
