/* strlen(s): the number of bytes before the 0 that ends s. From an
   address that divides by four on, four bytes are tested at once (a long
   so placed never reaches into the next page): a long x holds a 0 byte
   exactly when (x - 0x01010101) & ~x & 0x80808080 is not 0. */
strlen(s)
char *s;
{
    char *p;
    int *w;
    int x;

    for (p = s; ((p - (char *) 0) & 3) != 0; p++)
        if (*p == 0)
            return p - s;
    w = p;
    while ((((x = *w) - 0x01010101) & ~x & 0x80808080) == 0)
        w++;
    for (p = w; *p != 0; p++)
        ;
    return p - s;
}
