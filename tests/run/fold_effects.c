#include "print.h"

/* A product with 0 or a quotient of 0 is 0 at compile time, but what the
   other operand does (a call, an assignment, a step) still happens. */

long calls;
long g = 10;
long arr[4] = { 1, 2, 3, 4 };

long count(v)
long v;
{
    calls++;
    return v;
}

main()
{
    long x, y, r;

    x = 5;
    y = 7;
    r = count(3) * 0;
    show("call*0", r * 10 + calls);
    r = 0 * count(4);
    show("0*call", r * 10 + calls);
    r = 0 / count(9);
    show("0/call", r * 10 + calls);
    r = (x++) * 0;
    show("x++*0", r * 10 + x);
    r = 0 * (++g);
    show("0*++g", r * 100 + g);
    r = (y = 40) * 0 + 1;
    show("assign*0", r * 100 + y);
    r = (y += 2, 3) * 0;
    show("comma*0", r * 100 + y);
    r = arr[(x--) * 0];
    show("index", r * 10 + x);
    arr[count(2) * 0] += 5;
    show("store", arr[0] * 10 + calls);
    if ((g--) * 0)
        prints("wrong\n");
    show("cond", g);
    r = (x + y) * 0;
    show("pure", r);
    return 0;
}
