/*
 * Runs self-recursive and mutually recursive functions on small inputs and prints their results
 * through show. hanoi leaves its result in the global moves, so main prints that after the call.
 */
#include "print.h"

long moves;

fib(n)
long n;
{
    if (n < 2)
        return n;
    return fib(n - 1) + fib(n - 2);
}

fact(n)
long n;
{
    return n <= 1 ? 1 : n * fact(n - 1);
}

hanoi(n, from, to, via)
long n, from, to, via;
{
    if (n == 0)
        return;
    /* Each level doubles the count below it and adds one, so n = 10 gives 1023. */
    hanoi(n - 1, from, via, to);
    moves++;
    hanoi(n - 1, via, to, from);
}

ack(m, n)
long m, n;
{
    if (m == 0)
        return n + 1;
    if (n == 0)
        return ack(m - 1, 1);
    return ack(m - 1, ack(m, n - 1));
}

/* 1071, 462 becomes 462, 147, then 147, 21, then 21, 0, giving 21. */
gcd(a, b)
long a, b;
{
    return b == 0 ? a : gcd(b, a % b);
}

iseven(n)
long n;
{
    if (n == 0)
        return 1;
    return isodd(n - 1);
}

isodd(n)
long n;
{
    if (n == 0)
        return 0;
    return iseven(n - 1);
}

main()
{
    show("fib", fib(20));
    show("fact", fact(7));
    hanoi(10, 1, 3, 2);
    show("hanoi", moves);
    show("ack", ack(2, 3));
    show("gcd", gcd(1071, 462));
    show("even", iseven(10));
    show("odd", isodd(7));
    return 0;
}
