/* atol(s): as atoi (a long is an int here). */
atol(s)
char *s;
{
    int n, neg;

    while (isspace(*s))
        s++;
    neg = 0;
    if (*s == '-') {
        neg = 1;
        s++;
    } else if (*s == '+')
        s++;
    n = 0;
    while (*s >= '0' && *s <= '9')
        n = (n << 3) + (n << 1) + (*s++ - '0');
    return neg ? -n : n;
}
