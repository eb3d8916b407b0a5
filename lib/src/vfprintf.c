/* The formatter of the printf family. The subset has no "...": the
   arguments are pushed as longs, the first lowest, so a function that
   takes a format finds the arguments after it by walking up from the
   address of its first argument past the format (the K&R way): va_list is
   a pointer to longs.

   Conversions d i u x X o c s p %; flags - 0 + space #; a field width and
   a precision, each a number or * (an argument); the modifiers l (a long
   is an int here) and h (the value cut to 16 bits). */
#include "stdio.h"

static char blanks[] = "                ";
static char noughts[] = "0000000000000000";

/* Writes n bytes of s; n, or -1. They go straight into the memory of a
   string (as far as it reaches) and into the buffer of a stream written by
   blocks; a stream
   written by lines, unbuffered or not yet set up takes them by fputc. */
static int out(fp, s, n)
FILE *fp;
char *s;
int n;
{
    int i, room;
    char *d;

    if (n <= 0)
        return 0;
    if (fp->_flag & _IOSTRG) {
        /* A string of _size bytes keeps the last for its end; 0 is no
           limit. The count goes on past the limit. */
        room = fp->_size == 0 ? n : fp->_size - 1 - fp->_pos;
        if (room > n)
            room = n;
        d = fp->_base + fp->_pos;
        fp->_pos += n;
        for (i = room; i > 0; i--)
            *d++ = *s++;
        return n;
    }
    if ((fp->_flag & (_IOWRT | _IONBF | _IOLBF | _IOTTY)) != _IOWRT) {
        for (i = 0; i < n; i++)
            if (fputc(s[i], fp) == EOF)
                return -1;
        return n;
    }
    i = n;
    while (i > 0) {
        room = fp->_size - fp->_pos;
        if (room > i)
            room = i;
        d = fp->_base + fp->_pos;
        fp->_pos += room;
        i -= room;
        while (room-- > 0)
            *d++ = *s++;
        if (fp->_pos >= fp->_size && fflush(fp) == EOF)
            return -1;
    }
    return n;
}

/* n copies of the byte of text (blanks or noughts); n, or -1. */
static int repeat(fp, text, n)
FILE *fp;
char *text;
int n;
{
    int left;

    for (left = n; left > 16; left -= 16)
        if (out(fp, text, 16) < 0)
            return -1;
    if (out(fp, text, left) < 0)
        return -1;
    return n;
}

/* The digits of u in base 8, 10 or 16, written backward from end; the
   first of them. Decimal digits take the 32-bit division while the value
   is large and the 68000's divs (right up to a quotient of 32767) after. */
static char *to_digits(end, u, base, upper)
char *end;
unsigned u;
int base, upper;
{
    int v, q;
    unsigned uq;
    char *hex;

    if (base == 10) {
        while (u >= 327680) {
            uq = udiv32(u, 10);
            *--end = '0' + (u - ((uq << 3) + (uq << 1)));
            u = uq;
        }
        for (v = u; v != 0; v = q) {
            q = v / 10;
            *--end = '0' + (v - ((q << 3) + (q << 1)));
        }
    } else if (base == 16) {
        hex = upper ? "0123456789ABCDEF" : "0123456789abcdef";
        while (u != 0) {
            *--end = hex[u & 15];
            u = (u >> 4) & 0x0fffffff;
        }
    } else {
        while (u != 0) {
            *--end = '0' + (u & 7);
            u = (u >> 3) & 0x1fffffff;
        }
    }
    return end;
}

/* A field: its sign or prefix, its leading zeros and its n bytes s,
   padded to width; the count written, or -1. */
static int field(fp, prefix, zeros, s, n, width, left, zero_pad)
FILE *fp;
char *prefix, *s;
int zeros, n, width, left, zero_pad;
{
    int len, pad, plen, total;

    for (plen = 0; prefix[plen]; plen++)
        ;
    len = plen + zeros + n;
    pad = width > len ? width - len : 0;
    total = len + pad;
    if (zero_pad && !left) {
        zeros += pad;
        pad = 0;
    }
    if (!left && repeat(fp, blanks, pad) < 0)
        return -1;
    if (out(fp, prefix, plen) < 0 || repeat(fp, noughts, zeros) < 0 || out(fp, s, n) < 0)
        return -1;
    if (left && repeat(fp, blanks, pad) < 0)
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
    char *s, *prefix, *first;
    char digits[12];

    total = 0;
    for (;;) {
        for (first = fmt; *fmt != 0 && *fmt != '%'; fmt++)
            ;
        if (fmt != first) {
            if (out(fp, first, fmt - first) < 0)
                return -1;
            total += fmt - first;
        }
        if (*fmt == 0)
            return total;
        fmt++;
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
                written = field(fp, "", 0, "(nil)", 5, width, left, 0);
                goto done;
            }
            base = 16;
            prefix = "0x";
            prec = -1;
            break;
        case 'c':
            digits[0] = *ap++;
            written = field(fp, "", 0, digits, 1, width, left, 0);
            goto done;
        case 's':
            s = *ap++;
            if (s == 0)
                s = prec < 0 || prec >= 6 ? "(null)" : "";
            for (n = 0; s[n] && (prec < 0 || n < prec); n++)
                ;
            written = field(fp, "", 0, s, n, width, left, 0);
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
        s = to_digits(digits + 12, u, base, c == 'X');
        n = digits + 12 - s;
        zeros = 0;
        if (prec >= 0) {
            zero = 0;
            if (prec > n)
                zeros = prec - n;
        } else if (n == 0)
            zeros = 1;
        if (base == 8 && alt && zeros == 0 && (n == 0 || *s != '0'))
            zeros = 1;
        written = field(fp, prefix, zeros, s, n, width, left, zero);
    done:
        if (written < 0)
            return -1;
        total += written;
    }
}
