/* Recursive functions whose early return -O copies to their calls of
 * themselves: the test falling out to the return, the test branching to
 * it, a way out that computes the result from a second parameter, a char
 * parameter, a test of a global the body changes, a parameter written in
 * the body; and the near misses: a way out that writes memory, a head
 * with a loop's register save, a call through a pointer, two functions
 * calling each other. */
#include "print.h"

long fib(n)
long n;
{
    if (n < 2)
        return n;
    return fib(n - 1) + fib(n - 2);
}

int visits;

/* The test branches to the return; nothing is returned. */
countdown(n)
int n;
{
    if (n) {
        visits++;
        countdown(n - 1);
        countdown(n / 2);
    }
}

/* The way out reads the second parameter. */
long ack(m, n)
long m, n;
{
    if (m == 0)
        return n + 1;
    if (n == 0)
        return ack(m - 1, 1);
    return ack(m - 1, ack(m, n - 1));
}

/* A char parameter, the way out a constant. */
long depth(c)
char c;
{
    if (c <= 'a')
        return 1;
    return depth(c - 1) + depth(c - 2) + 1;
}

int budget;

/* The test reads a global that the body changes between the calls. */
long spend(n)
long n;
{
    if (budget <= 0)
        return n;
    budget -= n;
    return spend(n + 1) + spend(n + 2);
}

/* The parameter is written in the body before the calls. */
long halves(n)
long n;
{
    if (n < 3)
        return n;
    n = n / 2;
    return halves(n) + halves(n - 1) + n;
}

/* The argument computed in the register the test loads. */
long halving(n)
long n;
{
    if (n < 1)
        return 0;
    return 1 + halving(n / 2);
}

/* A sum: the test compares the parameter where it lies. */
long triangle(n)
long n;
{
    if (n < 1)
        return 0;
    return n + triangle(n - 1);
}

/* Near miss: a loop past the test keeps the parameter in a register, saved
 * at the head. */
long looped(n)
long n;
{
    if (n < 2)
        return n;
    do
        n = n - 3;
    while (n > 9);
    return looped(n - 1) + n;
}

int outs;

/* Near miss: the way out writes memory. */
long counted(n)
long n;
{
    if (n < 2) {
        outs++;
        return n;
    }
    return counted(n - 1) + counted(n - 2);
}

/* Near miss: a loop's register variables saved at the head. */
long summed(n)
long n;
{
    long i, s;

    s = 0;
    for (i = 0; i < n; i++)
        s += i;
    if (n < 2)
        return s;
    return s + summed(n - 1) + summed(n - 3);
}

long (*again)();

/* Near miss: the call goes through a pointer. */
long through(n)
long n;
{
    if (n < 2)
        return n;
    return (*again)(n - 1) + through(n - 2);
}

long odd();

/* Near miss: two functions call each other. */
long even(n)
long n;
{
    if (n == 0)
        return 1;
    return odd(n - 1);
}

long odd(n)
long n;
{
    if (n == 0)
        return 0;
    return even(n - 1);
}

main()
{
    long i;

    for (i = 0; i < 12; i++)
        show("fib", fib(i));
    for (i = 0; i < 7; i++) {
        visits = 0;
        countdown(i);
        show("countdown", visits);
    }
    for (i = 0; i < 4; i++)
        show("ack", ack(2, i) * 10 + ack(i, 2));
    show("depth", depth('h'));
    show("depth0", depth(0));
    for (i = 0; i < 5; i++) {
        budget = i * 7;
        show("spend", spend(i));
        show("budget", budget);
    }
    for (i = 0; i < 40; i += 7)
        show("halves", halves(i));
    show("halving", halving(1000) * 100 + halving(1));
    show("triangle", triangle(20));
    show("looped", looped(40) * 100 + looped(5));
    outs = 0;
    show("counted", counted(10));
    show("outs", outs);
    show("summed", summed(9));
    again = &through;
    show("through", through(12));
    show("even", even(7) * 10 + odd(7) + even(10) * 100);
    return 0;
}
