/* Byte and word loads into a data register that a later move replaces:
   a move of the same width or wider leaves nothing of the first, a
   narrower one keeps part of it, which is then read. */
#include "print.h"

short w[24];
char c[8];
long l;

/* The value of each assignment, left in a register, is written over. */
words()
{
    w[20] = 3;
    w[20] += w[20] + 40;
    w[1] = 100;
    w[1] += 40;
    w[1] -= w[20];
    c[2] = 9;
    c[2] += c[2] + 1;
    w[2] = c[2];
    w[2] += c[2];
    return w[20] + w[1] + w[2];
}

/* A long kept under a word or a byte written into it: the rest is read. */
long mixed(x)
long x;
{
    long y;

    y = x;
    y = (y & ~0xffff) | (w[20] & 0xffff);
    l = y + (c[2] & 0xff);
    return l + x;
}

main()
{
    show("words", words());
    show("mixed", mixed(0x12345678));
    show("more", mixed(-70000));
    return 0;
}
