/* Benchmark shape: small recursive functions (Fibonacci, Ackermann,
 * a recursive sum of digits, the Towers of Hanoi). */
#include "print.h"

int moves;

fib(n)
int n;
{
    if (n < 2)
        return n;
    return fib(n - 1) + fib(n - 2);
}

ack(m, n)
int m, n;
{
    if (m == 0)
        return n + 1;
    if (n == 0)
        return ack(m - 1, 1);
    return ack(m - 1, ack(m, n - 1));
}

digits(n)
long n;
{
    if (n < 10)
        return n;
    return n % 10 + digits(n / 10);
}

hanoi(n, from, to, via)
int n, from, to, via;
{
    if (n == 0)
        return;
    hanoi(n - 1, from, via, to);
    moves++;
    hanoi(n - 1, via, to, from);
}

main()
{
    show("fib", fib(16));
    show("ack", ack(2, 5));
    show("digits", digits(29876));
    hanoi(10, 1, 3, 2);
    show("hanoi", moves);
    return 0;
}
