/* strncmp(s, t, n): strcmp over at most n bytes. */
strncmp(s, t, n)
char *s, *t;
int n;
{
    for (; n > 0; n--) {
        if (*s != *t)
            return (*s & 255) - (*t & 255);
        if (*s == 0)
            return 0;
        s++;
        t++;
    }
    return 0;
}
