/* strstr(s, t): the first place in s where the string t stands, or 0;
   s itself when t is empty. */
char *strstr(s, t)
char *s, *t;
{
    char *p, *q;

    if (*t == 0)
        return s;
    for (; *s != 0; s++)
        if (*s == *t) {
            for (p = s, q = t; *q != 0 && *p == *q; p++, q++)
                ;
            if (*q == 0)
                return s;
        }
    return 0;
}
