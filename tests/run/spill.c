/*
 * Evaluates deeply nested expressions in which many partial results, some held across calls, must
 * survive until they are combined. main feeds small constants, variables, pointers and id calls
 * into them and prints each value.
 */
#include "print.h"

long g[6] = { 1, 2, 3, 4, 5, 6 };

id(x)
long x;
{
    return x;
}

deep(a, b, c, d, e)
long a, b, c, d, e;
{
    /* For 1, 2, 3, 4, 5 this is (21 + 20) + (21 + 6) = 68. */
    return ((a + b) * (c + d) - (a - e) * (b + c)) + ((d - a) * (e + b) - (c - d) * (a + e));
}

main()
{
    long a, b, c, d, e, *p, *q, *r;

    a = 1; b = 2; c = 3; d = 4; e = 5;
    show("deep", deep(a, b, c, d, e));
    show("nest", (a + (b + (c + (d + (e + (a + (b + (c + d)))))))));
    show("wide", (a + b) * (c + d) + (e + a) * (b + c) + (d + e) * (a + c));
    show("calls", id(a) + id(b) * id(c) + id(id(d) + id(e)));
    show("live", a + id(10) + b + id(20));
    show("args", deep(id(1), id(2) + a, c * id(3), d, id(e)));
    p = g; q = g + 2; r = g + 4;
    /* 4 * 7 + 10 * 6 = 88. */
    show("ptrs", (p[0] + q[0]) * (r[0] + p[1]) + (q[1] + r[1]) * (p[0] + r[0]));
    show("ptrcall", *p + id(*q) + *r + id(p[1] + q[1]));
    show("cond", (a < b ? id(c) : id(d)) + (c > d ? a : b));
    show("mixed", (a + b) * (c + (d + e) * (a + (b + c) * (d + e))));
    return 0;
}
