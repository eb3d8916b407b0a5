/* strcmp(s, t): below, equal to or above 0 as s sorts before, with or
   after t, the bytes compared as unsigned. When both lie at addresses that
   divide by four, equal longs without an end (tested as in strlen) are
   passed four bytes at a time. */
strcmp(s, t)
char *s, *t;
{
    char *p, *q;
    int *wp, *wq;
    int x;

    p = s;
    q = t;
    if ((((p - (char *) 0) | (q - (char *) 0)) & 3) == 0) {
        wp = p;
        wq = q;
        while ((x = *wp) == *wq && ((x - 0x01010101) & ~x & 0x80808080) == 0) {
            wp++;
            wq++;
        }
        p = wp;
        q = wq;
    }
    while (*p == *q) {
        if (*p == 0)
            return 0;
        p++;
        q++;
    }
    return (*p & 255) - (*q & 255);
}
