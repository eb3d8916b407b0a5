/* Formats put together at random (a shift-register sequence, the same on
   every machine) from flags, widths, precisions and conversions, applied
   to random 32-bit values and written by sprintf: 3000 cases against the
   host's C library. (The remainders are of 15-bit values: % is the
   68000's 16-bit divs here.) */
#include "stdio.h"
#include "string.h"

int state;
char *flag_set[] = { "", "-", "0", "+", " ", "#", "-0", "+0", "- ", "#0", "-#" };
char *conversions[] = { "d", "i", "u", "x", "X", "o", "c", "s", "%" };
char *strings[] = { "", "x", "pass68", "a longer string of text" };

/* The next value of a 32-bit xorshift sequence. */
next()
{
    state = state ^ (state << 13);
    state = state ^ ((state >> 17) & 0x7fff);
    state = state ^ (state << 5);
    return state;
}

/* A value of a size chosen at random: small, 16-bit, 32-bit or an edge. */
value()
{
    int kind;

    kind = next() & 7;
    if (kind == 0)
        return (next() & 15) - 8;
    if (kind == 1)
        return next() & 0xffff;
    if (kind == 2)
        return 2147483647;
    if (kind == 3)
        return -2147483647 - 1;
    return next();
}

main()
{
    char fmt[40], out[200], piece[12];
    int i, c, n, conv;

    state = 2463534242;
    for (i = 0; i < 3000; i++) {
        strcpy(fmt, "<%");
        strcat(fmt, flag_set[(next() & 0x7fff) % 11]);
        if (next() & 1) {
            sprintf(piece, "%d", next() & 15);
            strcat(fmt, piece);
        }
        conv = (next() & 0x7fff) % 9;
        if ((next() & 3) == 0 && conv != 6 && conv != 8) {
            sprintf(piece, ".%d", next() & 7);
            strcat(fmt, piece);
        }
        strcat(fmt, conversions[conv]);
        strcat(fmt, ">");
        /* 0 with - or with a precision and # with d, u, c or s are
           left to the library by C; they are not compared. */
        if (conv == 7) {
            if (strchr(fmt, '#') || strchr(fmt, '0') || strchr(fmt, '+') || strchr(fmt, ' '))
                continue;
            n = sprintf(out, fmt, strings[next() & 3]);
        } else if (conv == 6) {
            if (strchr(fmt, '#') || strchr(fmt, '0') || strchr(fmt, '+') || strchr(fmt, ' '))
                continue;
            c = 'a' + (next() & 15);
            n = sprintf(out, fmt, c);
        } else if (conv == 8) {
            continue;
        } else {
            if (strchr(fmt, '#') && conv < 3)
                continue;
            n = sprintf(out, fmt, value());
        }
        printf("%-12s%s %d\n", fmt, out, n);
    }
    return 0;
}
