/* memcmp(s, t, n): the first of n bytes that differ decides, compared as
   unsigned; 0 when none does. */
memcmp(s, t, n)
char *s, *t;
int n;
{
    for (; n > 0; n--) {
        if (*s != *t)
            return (*s & 255) - (*t & 255);
        s++;
        t++;
    }
    return 0;
}
