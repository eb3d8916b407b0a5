/* memcmp(s, t, n): the first of n bytes that differ decides, compared as
   unsigned; 0 when none does. */
memcmp(s, t, n)
char *s, *t;
int n;
{
    char *p, *q;

    p = s;
    q = t;
    for (; n > 0; n--) {
        if (*p != *q)
            return (*p & 255) - (*q & 255);
        p++;
        q++;
    }
    return 0;
}
