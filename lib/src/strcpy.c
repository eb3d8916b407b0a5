/* strcpy(d, s): s with its end copied to d; d. */
char *strcpy(d, s)
char *d, *s;
{
    char *p;

    p = d;
    while ((*p++ = *s++) != 0)
        ;
    return d;
}
