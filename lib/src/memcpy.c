/* memcpy(d, s, n): n bytes from s to d, which do not overlap; d. */
char *memcpy(d, s, n)
char *d, *s;
int n;
{
    char *p;

    p = d;
    while (n-- > 0)
        *p++ = *s++;
    return d;
}
