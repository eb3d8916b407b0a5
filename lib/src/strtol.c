/* strtol(s, end, base) and strtoul(s, end, base): the number at the start
   of s after blanks and a sign, in base 2 to 36 (0: decimal, octal after
   0, hexadecimal after 0x); *end, when end is not 0, gets the address of
   the first byte not used (s itself when there is no number). A value
   beyond 32 bits gives the largest of the type (the lowest for a negative
   strtol) and errno ERANGE (34). */
extern int errno;

static int digit_of(c)
int c;
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

/* The magnitude, with *neg set for a minus sign and *over for a value
   beyond limit (as unsigned). */
static unsigned scan(s, end, base, limit, neg, over)
char *s;
char **end;
int base;
unsigned limit;
int *neg, *over;
{
    char *p;
    unsigned n, cut;
    int d, any, cutd;

    p = s;
    while (*p == ' ' || (*p >= 9 && *p <= 13))
        p++;
    *neg = 0;
    *over = 0;
    if (*p == '-') {
        *neg = 1;
        p++;
    } else if (*p == '+')
        p++;
    if ((base == 0 || base == 16) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')
        && digit_of(p[2]) < 16) {
        p += 2;
        base = 16;
    } else if (base == 0)
        base = p[0] == '0' ? 8 : 10;
    n = 0;
    any = 0;
    if (base >= 2 && base <= 36) {
        cut = udiv32(limit, base);
        cutd = umod32(limit, base);
        for (; (d = digit_of(*p)) < base; p++) {
            any = 1;
            if (*over)
                continue;
            if (n > cut || (n == cut && d > cutd)) {
                *over = 1;
                continue;
            }
            n = mul32(n, base) + d;
        }
    }
    if (end != 0)
        *end = any ? p : s;
    return n;
}

strtol(s, end, base)
char *s;
char **end;
int base;
{
    int neg, over;
    unsigned n;

    n = scan(s, end, base, 0x7fffffff, &neg, &over);
    /* A negative value may reach one further: -2147483648. */
    if (over && neg) {
        n = scan(s, end, base, 0x80000000, &neg, &over);
        if (!over)
            return -n;
    }
    if (over) {
        errno = 34;
        return neg ? 0x80000000 : 0x7fffffff;
    }
    return neg ? -n : n;
}

strtoul(s, end, base)
char *s;
char **end;
int base;
{
    int neg, over;
    unsigned n;

    n = scan(s, end, base, 0xffffffff, &neg, &over);
    if (over) {
        errno = 34;
        return 0xffffffff;
    }
    return neg ? -n : n;
}
