/* The formatter of the printf family. The subset has no "...": the
   arguments are pushed as longs, the first lowest, so a function that
   takes a format finds the arguments after it by walking up from the
   address of its first argument past the format (the K&R way): va_list is
   a pointer to longs.

   Conversions d i u x X o c s p %; flags - 0 + space #; a field width and
   a precision, each a number or * (an argument); the modifiers l (a long
   is an int here) and h (the value cut to 16 bits). */
#include "stdio.h"

/* The digits of u in base 8, 10 or 16, the lowest first; their count. */
static int to_digits(buf, u, base, upper)
char *buf;
unsigned u;
int base, upper;
{
    int n, d;
    unsigned q;
    char *hex;

    hex = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    n = 0;
    if (base == 10) {
        while (u != 0) {
            q = udiv32(u, 10);
            buf[n++] = '0' + (u - ((q << 3) + (q << 1)));
            u = q;
        }
    } else if (base == 16) {
        while (u != 0) {
            buf[n++] = hex[u & 15];
            u = (u >> 4) & 0x0fffffff;
        }
    } else {
        while (u != 0) {
            buf[n++] = '0' + (u & 7);
            u = (u >> 3) & 0x1fffffff;
        }
    }
    return n;
}

/* n copies of c; the count written, or -1. */
static int repeat(fp, c, n)
FILE *fp;
int c, n;
{
    int i;

    for (i = 0; i < n; i++)
        if (fputc(c, fp) == EOF)
            return -1;
    return i;
}

/* A field: its sign or prefix, its leading zeros, its n bytes (in s, in
   reverse when backward) padded to width; the count written, or -1. */
static int field(fp, prefix, zeros, s, n, backward, width, left, zero_pad)
FILE *fp;
char *prefix, *s;
int zeros, n, backward, width, left, zero_pad;
{
    int len, pad, i, total;

    len = zeros + n;
    for (i = 0; prefix[i]; i++)
        len++;
    pad = width > len ? width - len : 0;
    total = len + pad;
    if (zero_pad && !left) {
        zeros += pad;
        pad = 0;
    }
    if (!left && repeat(fp, ' ', pad) < 0)
        return -1;
    for (i = 0; prefix[i]; i++)
        if (fputc(prefix[i], fp) == EOF)
            return -1;
    if (repeat(fp, '0', zeros) < 0)
        return -1;
    for (i = 0; i < n; i++)
        if (fputc(backward ? s[n - 1 - i] : s[i], fp) == EOF)
            return -1;
    if (left && repeat(fp, ' ', pad) < 0)
        return -1;
    return total;
}

vfprintf(fp, fmt, ap)
FILE *fp;
char *fmt;
int *ap;
{
    int c, left, zero, plus, space, alt, width, prec, half, total, n;
    int base, zeros, v, written;
    unsigned u;
    char *s, *prefix;
    char digits[12];

    total = 0;
    while ((c = *fmt++) != 0) {
        if (c != '%') {
            if (fputc(c, fp) == EOF)
                return -1;
            total++;
            continue;
        }
        left = zero = plus = space = alt = 0;
        for (;;) {
            c = *fmt;
            if (c == '-')
                left = 1;
            else if (c == '0')
                zero = 1;
            else if (c == '+')
                plus = 1;
            else if (c == ' ')
                space = 1;
            else if (c == '#')
                alt = 1;
            else
                break;
            fmt++;
        }
        width = 0;
        if (*fmt == '*') {
            fmt++;
            width = *ap++;
            if (width < 0) {
                left = 1;
                width = -width;
            }
        } else
            while (*fmt >= '0' && *fmt <= '9')
                width = (width << 3) + (width << 1) + (*fmt++ - '0');
        prec = -1;
        if (*fmt == '.') {
            fmt++;
            prec = 0;
            if (*fmt == '*') {
                fmt++;
                prec = *ap++;
                if (prec < 0)
                    prec = -1;
            } else
                while (*fmt >= '0' && *fmt <= '9')
                    prec = (prec << 3) + (prec << 1) + (*fmt++ - '0');
        }
        half = 0;
        while (*fmt == 'l' || *fmt == 'h') {
            if (*fmt == 'h')
                half = 1;
            fmt++;
        }
        c = *fmt++;
        prefix = "";
        base = 10;
        switch (c) {
        case 'd':
        case 'i':
            v = *ap++;
            if (half)
                v = (v << 16) >> 16;
            if (v < 0) {
                prefix = "-";
                u = -v;
            } else {
                u = v;
                if (plus)
                    prefix = "+";
                else if (space)
                    prefix = " ";
            }
            break;
        case 'u':
            u = *ap++;
            break;
        case 'o':
            u = *ap++;
            base = 8;
            break;
        case 'x':
        case 'X':
            u = *ap++;
            base = 16;
            if (alt && u != 0)
                prefix = c == 'x' ? "0x" : "0X";
            break;
        case 'p':
            u = *ap++;
            if (u == 0) {
                written = field(fp, "", 0, "(nil)", 5, 0, width, left, 0);
                goto done;
            }
            base = 16;
            prefix = "0x";
            prec = -1;
            break;
        case 'c':
            digits[0] = *ap++;
            written = field(fp, "", 0, digits, 1, 0, width, left, 0);
            goto done;
        case 's':
            s = *ap++;
            if (s == 0)
                s = prec < 0 || prec >= 6 ? "(null)" : "";
            for (n = 0; s[n] && (prec < 0 || n < prec); n++)
                ;
            written = field(fp, "", 0, s, n, 0, width, left, 0);
            goto done;
        case '%':
            written = fputc('%', fp) == EOF ? -1 : 1;
            goto done;
        default:
            /* Not a conversion: the text is written as it stands. */
            if (fputc('%', fp) == EOF)
                return -1;
            total++;
            if (c == 0)
                return total;
            written = fputc(c, fp) == EOF ? -1 : 1;
            goto done;
        }
        if (half && c != 'd' && c != 'i')
            u &= 0xffff;
        n = to_digits(digits, u, base, c == 'X');
        zeros = 0;
        if (prec >= 0) {
            zero = 0;
            if (prec > n)
                zeros = prec - n;
        } else if (n == 0)
            zeros = 1;
        if (base == 8 && alt && zeros == 0 && (n == 0 || digits[n - 1] != '0'))
            zeros = 1;
        written = field(fp, prefix, zeros, digits, n, 1, width, left, zero);
    done:
        if (written < 0)
            return -1;
        total += written;
    }
    return total;
}
