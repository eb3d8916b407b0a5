/* strcat(d, s): s with its end copied after the string d; d. */
char *strcat(d, s)
char *d, *s;
{
    char *p, *q;

    p = d + strlen(d);
    q = s;
    while ((*p++ = *q++) != 0)
        ;
    return d;
}
