/* strrchr(s, c): the last byte c in s (its end when c is 0), or 0. c is
   turned into the signed value of a loaded byte, as in strchr. */
char *strrchr(s, c)
char *s;
int c;
{
    char *p, *last;

    c &= 255;
    if (c > 127)
        c -= 256;
    last = 0;
    for (p = s; ; p++) {
        if (*p == c)
            last = p;
        if (*p == 0)
            return last;
    }
}
