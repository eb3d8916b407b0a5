/* memset(d, c, n): n bytes of d set to c; d. */
char *memset(d, c, n)
char *d;
int c, n;
{
    char *p;

    p = d;
    while (n-- > 0)
        *p++ = c;
    return d;
}
