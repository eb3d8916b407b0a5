/* Rewrites of the peephole pass that must not change what the code does:
   a test dropped after an instruction that set the flags at another width,
   and a constant shared by two instructions rewritten for one of them. */
#include "print.h"

char c;
short s;
long l;

/* The value is stored narrower than it is tested. */
bytestore(y)
{
    y = y + 0;
    c = y;
    if (y != 0)
        return 1;
    return 0;
}

wordstore(y)
{
    y = y + 0;
    s = y;
    if (y != 0)
        return 1;
    return 0;
}

/* The value is stored as a long and tested as a byte. */
longstore(y)
char y;
{
    l = y;
    if (y)
        return 1;
    return 0;
}

/* A word stored from a long parameter, then the long tested. */
wordparam(y)
long y;
{
    s = y;
    if (y == 0)
        return 1;
    return 0;
}

/* The constant -1 is stored and then added: the add becomes a subtract
   of 1, the store still stores -1. */
long tl;
char tc;
shared()
{
    tl = 7;
    tl += (tc = -1);
    tl -= (tc = -2);
    tl += (l = -3) + 0;
    return tl * 100 + tc * 10 + l;
}

/* A sum, difference or shift of unsigned values that passes 0x7fffffff,
 * kept in an int and compared with 0: the value is negative, though the
 * add set the overflow flag (the signed branch must not read it). */
unsigned ua, ub;

wrapped(n)
int n;
{
    int x, i, s;

    s = 0;
    for (i = 0; i < n; i++) {
        x = ua + ub;
        if (x < 0)
            s += 1;
        x = ua << 1;
        if (x >= 0)
            s += 10;
        x = ua - ub;
        if (x > 0)
            s += 100;
        x = ub;
        x += ua;
        if (x <= 0)
            s += 1000;
    }
    return s;
}

main()
{
    show("bytestore 256", bytestore(256));
    show("bytestore 512", bytestore(512));
    show("bytestore 1", bytestore(1));
    show("bytestore 0", bytestore(0));
    show("wordstore 65536", wordstore(65536));
    show("wordstore 3", wordstore(3));
    show("wordstore 0", wordstore(0));
    show("longstore 0", longstore(0));
    show("longstore 5", longstore(5));
    show("wordparam 65536", wordparam(65536));
    show("wordparam 0", wordparam(0));
    show("shared", shared());
    ua = 0x7fffffff;
    ub = 1;
    show("wrapped", wrapped(2));
    ua = 0x40000000;
    ub = 0xc0000001;
    show("wrapped2", wrapped(1));
    return 0;
}
