/* Indexes and multiplicands computed in a word and used as longs: array
   indexes under the unsigned operators (whose operands are not folded), so
   scaled by a multiply that the peephole pass turns into a long shift, or
   by 1 for a char element; multiplies by powers of two compared unsigned.
   junk(v) returns v and leaves large values in the other scratch
   registers, so a stale upper half shows. */
#include "print.h"

int ia[8];
unsigned ua[8];
long la[8];
char big[40010];
int g;
short gs;

junk(v)
long v;
{
    long k2, k3;

    k2 = 0x56780000; k3 = 0x7ffe0000;
    return v + (k2 + k3) - (k2 + k3);
}

indexes()
{
    int v;
    unsigned u;

    v = 3; u = 5; ia[3] = 1; ua[2] = 7; ua[1] = 9; ia[4] = 2; la[5] = 11;
    g = 0x12340002;
    junk(0x12340000);
    show("ugt-index", u > ia[v]);
    junk(0x12340000);
    show("umod-index", 30 % ua[g & 3]);
    junk(0x12340000);
    show("ult-const-index", u < ua[(71141 & 7) - 4]);
    junk(0x12340000);
    show("udiv-index", u / ia[v + 1]);
    junk(0x12340000);
    show("umul-index", u * ia[v]);
    junk(0x12340000);
    show("uge-long-index", u >= la[v + 2]);
}

/* A char element's index is multiplied by 1, which must not cut it to a
   word. */
char_indexes()
{
    int i;
    unsigned u;
    char *q;

    i = 40000; u = 5; big[40000] = 9; q = big;
    junk(0x12340000);
    show("ult-char-index", u < big[i]);
    junk(0x12340000);
    show("ult-char-pointer", u < *(q + i));
}

powers()
{
    unsigned u;
    short s;
    char c;

    u = 200; s = 20; c = 30;
    junk(0x10000);
    show("ule-short-mul8", u <= s * 8);
    u = 130;
    junk(0x10000);
    show("ugt-char-mul4", u > c * 4);
    gs = -3;
    u = 3000000;
    junk(0x10000);
    show("ult-neg-mul16", u < gs * 16);
}

main()
{
    powers();
    indexes();
    char_indexes();
    return 0;
}
