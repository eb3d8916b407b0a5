/*
 * Calls three small arithmetic functions through pointers held in a local, a parameter and a
 * table, and prints the results.
 */
#include "print.h"

add(a, b)
long a, b;
{
    return a + b;
}

sub(a, b)
long a, b;
{
    return a - b;
}

mul(a, b)
long a, b;
{
    return a * b;
}

apply(f, a, b)
long (*f)();
long a, b;
{
    return (*f)(a, b);
}

long (*ops[3])() = { &add, &sub, &mul };

main()
{
    long (*fp)();
    long i, r;

    fp = &add;
    show("direct", (*fp)(2, 3));
    fp = &mul;
    show("mul", (*fp)(6, 7));
    show("apply", apply(sub, 10, 4));
    for (i = 0; i < 3; i++)
        show("table", (*ops[i])(12, 3));
    r = 0;
    /* fp still points to mul, so r goes 1, 3, 7, 15, 31. */
    for (i = 0; i < 5; i++)
        r = (*fp)(r, 2) + 1;
    show("loop", r);
    return 0;
}
