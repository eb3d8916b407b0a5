/* strchr(s, c): the first byte c in s (its end when c is 0), or 0. A
   loaded byte is a signed char: c is turned into the same signed value
   once, rather than every byte being masked. */
char *strchr(s, c)
char *s;
int c;
{
    char *p;

    c &= 255;
    if (c > 127)
        c -= 256;
    for (p = s; *p != c; p++)
        if (*p == 0)
            return 0;
    return p;
}
