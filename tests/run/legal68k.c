/* Shapes that push the code generator towards forms a plain 68000 lacks:
   large shift counts, chars used as indexes (address-register candidates),
   pointers tested for null, multiplies and masks by values held in
   registers, long constants used in narrow places. */
#include "print.h"

char table[300];
long big[600];
struct wide { char pad[512]; long v; } wides[3];

/* A long index of a char array is mostly used as an address: it goes to an
   address register, and then meets multiply, divide, and, or and a byte
   store. */
indexes()
{
    long i, k, r;

    k = 7;
    r = 0;
    for (i = 1; i < 30; i++) {
        table[i] = i;
        r += table[i] + table[i + 1];
        r += k * i;
        r += k & i;
        r += k | i;
        r += k / i;
        r += k % i;
        if (table[i] == i)
            r++;
    }
    return r;
}

main()
{
    char c, d, *p, *q;
    long i, x, k, m;


    for (i = 0; i < 300; i++)
        table[i] = i & 127;
    c = 10;
    d = 20;
    show("cindex", table[c] + table[c + 1] + table[c + 2] + table[d] + table[d + c]);
    x = 3;
    show("shl10", x * 1024);
    show("shl12", x << 12);
    show("shr9", (x << 20) >> 9);
    show("shl0", x << 0);
    wides[2].v = 77;
    i = 2;
    show("wide", wides[i].v + wides[1].v);
    big[512] = 5;
    i = 512;
    show("big", big[i]);
    p = table;
    q = 0;
    k = 0;
    while (p) {
        k++;
        if (k > 3)
            p = q;
    }
    show("ptrtest", k);
    if (!q)
        prints("null\n");
    m = 1000;
    k = 7;
    show("mulreg", k * m + m * k + m);
    show("andreg", (k & m) + (m | k) + (m ^ k));
    c = 65;
    for (i = 0; i < 3; i++)
        c = c + 1;
    show("cadd", c);
    show("indexes", indexes());
    return 0;
}
