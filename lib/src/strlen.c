/* strlen(s): the number of bytes before the 0 that ends s. */
strlen(s)
char *s;
{
    char *p;

    for (p = s; *p++ != 0; )
        ;
    return p - s - 1;
}
