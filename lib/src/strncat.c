/* strncat(d, s, n): at most n bytes of s after the string d, then a 0;
   d. */
char *strncat(d, s, n)
char *d, *s;
int n;
{
    char *p;

    p = d + strlen(d);
    while (n-- > 0 && *s != 0)
        *p++ = *s++;
    *p = 0;
    return d;
}
