/* memset(d, c, n): n bytes of d set to c; d. At an even address the bytes
   go four at a time. */
char *memset(d, c, n)
char *d;
int c, n;
{
    char *p;
    int *lp;
    int i, four;

    p = d;
    c &= 255;
    if (n >= 16 && ((p - (char *) 0) & 1) == 0) {
        four = (c << 8) | c;
        four = (four << 16) | four;
        lp = p;
        for (i = n >> 2; i > 0; i--)
            *lp++ = four;
        p = lp;
        n &= 3;
    }
    while (n-- > 0)
        *p++ = c;
    return d;
}
