/* A quotient or remainder copied into another register for its user stays
   claimed: the divisor's register is given back before the copy is made,
   so the copy never lands in a register that is then handed out again. */
#include "print.h"

long r;
long a[8];
long *p;

main()
{
    long x, y, z;

    x = 22;
    y = 1;
    z = 1;
    r = ((x == 22) / (y + 1)) + (x == 22);
    show("sum", r);
    p = a;
    a[0] = 0;
    *(p + ((a[0] + 2) & 7)) = (x ? ((y == z) / (z + 1)) : 0);
    show("store", a[2]);
    r = (((*p == 13) % (0 + 1)) & 0) + (234 >= 0);
    show("mask", r);
    r = ((x > 5) % (y + 2)) * 10 + (x != 0);
    show("remainder", r);
    return 0;
}
