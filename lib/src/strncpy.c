/* strncpy(d, s, n): at most n bytes of s to d, the rest of the n filled
   with 0 (no end is written when s has n bytes or more); d. */
char *strncpy(d, s, n)
char *d, *s;
int n;
{
    int i;

    for (i = 0; i < n && s[i]; i++)
        d[i] = s[i];
    for (; i < n; i++)
        d[i] = 0;
    return d;
}
