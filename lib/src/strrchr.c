/* strrchr(s, c): the last byte c in s (its end when c is 0), or 0. */
char *strrchr(s, c)
char *s;
int c;
{
    char *last;

    c &= 255;
    last = 0;
    for (;;) {
        if ((*s & 255) == c)
            last = s;
        if (*s == 0)
            return last;
        s++;
    }
}
