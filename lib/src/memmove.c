/* memmove(d, s, n): n bytes from s to d, which may overlap; d. */
char *memmove(d, s, n)
char *d, *s;
int n;
{
    char *p, *q;

    if (d <= s || d >= s + n)
        return memcpy(d, s, n);
    p = d + n;
    q = s + n;
    while (n-- > 0)
        *--p = *--q;
    return d;
}
