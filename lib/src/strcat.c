/* strcat(d, s): s with its end copied after the string d; d. */
char *strcat(d, s)
char *d, *s;
{
    char *p;

    p = d;
    while (*p)
        p++;
    while ((*p++ = *s++) != 0)
        ;
    return d;
}
