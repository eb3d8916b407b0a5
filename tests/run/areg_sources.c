/* Constants and pointers held in address registers meet instructions whose
   source must be a data register or an immediate: a compound add or
   subtract into memory. */
#include "print.h"

struct S { int a; int b; int c; int d; };
struct S sa[6];
struct S *q;
int ga[8];
short sh[8];

/* The element size 16 is also the offset of ga[4]: it lives in an address
   register and is added to the pointer in memory. */
steps()
{
    int x;

    q = &sa[0];
    ga[4] = 1;
    x = ga[4] + ga[4];
    ga[4] = x + ga[4];
    if (q < &sa[2])
        ++q;
    q += 2;
    --q;
    q -= 1;
    ga[4] += ga[4];
    return ga[4] + (q - sa);
}

/* The offset 40 of w[20] lives in an address register and is added to a
   word in memory, and to and from a long in memory. */
short w[24];
long lw;

words()
{
    w[20] = 3;
    w[20] += w[20] + 40;
    w[1] = 100;
    w[1] += 40;
    w[1] -= w[20];
    lw = 7;
    lw += 40;
    lw -= 40 + w[20];
    return w[20] + w[1] + lw;
}

main()
{
    show("steps", steps());
    show("words", words());
    return 0;
}
