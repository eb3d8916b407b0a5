/* strcpy(d, s): s with its end copied to d; d. When both lie at addresses
   that divide by four, the bytes go four at a time up to the long that
   holds the end (tested as in strlen). */
char *strcpy(d, s)
char *d, *s;
{
    char *p, *q;
    int *wp, *wq;
    int x;

    p = d;
    q = s;
    if ((((p - (char *) 0) | (q - (char *) 0)) & 3) == 0) {
        wp = p;
        wq = q;
        while ((((x = *wq) - 0x01010101) & ~x & 0x80808080) == 0) {
            *wp++ = x;
            wq++;
        }
        p = wp;
        q = wq;
    }
    while ((*p++ = *q++) != 0)
        ;
    return d;
}
