/* strcpy(d, s): s with its end copied to d; d. */
char *strcpy(d, s)
char *d, *s;
{
    char *p, *q;

    p = d;
    q = s;
    while ((*p++ = *q++) != 0)
        ;
    return d;
}
