/* memmove(d, s, n): n bytes from s to d, which may overlap; d. */
char *memmove(d, s, n)
char *d, *s;
int n;
{
    char *p;

    if (d <= s || d >= s + n) {
        p = d;
        while (n-- > 0)
            *p++ = *s++;
    } else {
        p = d + n;
        s += n;
        while (n-- > 0)
            *--p = *--s;
    }
    return d;
}
