/*
 * Prints labelled results of logical operators, conditionals and branches; tick counts the
 * operands evaluated, so short-circuiting shows in the output.
 */
#include "print.h"

long calls;

tick(v)
long v;
{
    calls++;
    return v;
}

main()
{
    long a, b, c, r;
    unsigned u;

    a = 1; b = 0; c = 5;
    show("and", a && c);
    show("and0", a && b);
    show("or", b || c);
    show("or0", b || b);
    show("notand", !(a && b));
    calls = 0;
    r = tick(0) && tick(1);
    /* The result goes in the tens and the call count in the units: tick(0) ends the chain, giving
       1. */
    show("short1", r * 10 + calls);
    calls = 0;
    r = tick(1) || tick(1);
    show("short2", r * 10 + calls);
    calls = 0;
    r = tick(1) && tick(2) && tick(0) && tick(3);
    /* The third operand is 0, so tick(3) is skipped and 3 is printed. */
    show("short3", r * 10 + calls);
    show("cond", a ? 10 : 20);
    show("cond0", b ? 10 : 20);
    show("nested", c > 3 ? c > 4 ? 1 : 2 : 3);
    r = a < c ? a : c;
    show("min", r);
    r = (a > c ? a : c) + 100;
    show("max", r);
    if (a && c > 4)
        prints("if-and\n");
    if (b || c == 5)
        prints("if-or\n");
    if (!(a && b))
        prints("if-not\n");
    if (a < b || b < c && c < 10)
        prints("if-mixed\n");
    if (b)
        prints("wrong\n");
    else
        prints("else\n");
    r = 0;
    while (r < 10 && r * r < 30)
        r++;
    show("while-and", r);
    u = 3000000000;
    /* As a signed 32-bit value u would be negative and fail the first test. */
    if (u > 5 && u < 4000000000)
        prints("unsigned-range\n");
    show("cmpval", (a < c) + (c < a) * 2 + (a == 1) * 4);
    show("truth", (c > 1) == (a != 0));
    show("condexpr", (a ? b : c) ? 1 : 2);
    return 0;
}
