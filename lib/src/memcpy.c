/* memcpy(d, s, n): n bytes from s to d, which do not overlap; d. When
   both are at even addresses the bytes go four at a time. */
char *memcpy(d, s, n)
char *d, *s;
int n;
{
    char *p, *q;
    int *lp, *lq;
    int i;

    p = d;
    q = s;
    if (n >= 16 && ((p - (char *) 0) & 1) == 0 && ((q - (char *) 0) & 1) == 0) {
        lp = p;
        lq = q;
        for (i = n >> 2; i > 0; i--)
            *lp++ = *lq++;
        p = lp;
        q = lq;
        n &= 3;
    }
    while (n-- > 0)
        *p++ = *q++;
    return d;
}
