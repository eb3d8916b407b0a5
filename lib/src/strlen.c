/* strlen(s): the number of bytes before the 0 that ends s. */
strlen(s)
char *s;
{
    char *p;

    p = s;
    while (*p)
        p++;
    return p - s;
}
