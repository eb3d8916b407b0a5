/* Calls of a function by itself: tail calls that become loops (arguments
 * swapped, computed from each other, written after they are read,
 * constants, with saved registers, in a void function) and those that
 * must stay calls (the address of a parameter taken, more arguments than
 * parameters, through a pointer, between two functions, a static one);
 * calls skipped when the entry test would return at once. */
#include "print.h"

long steps;

/* a and b swap, c stays */
rot(n, a, b, c)
long n, a, b, c;
{
    if (n == 0)
        return a * 100 + b * 10 + c;
    return rot(n - 1, b, a, c);
}

/* each argument reads the other parameter */
fibi(n, a, b)
long n, a, b;
{
    if (n == 0)
        return a;
    return fibi(n - 1, b, a + b);
}

/* the parameter is written after it is read for the argument */
countdown(n, m)
long n, m;
{
    if (m == 0)
        return n;
    return countdown(n--, m - 1);
}

/* an argument computed in a register the code leaves alone */
gcd(a, b)
long a, b;
{
    return b == 0 ? a : gcd(b, a % b);
}

/* constants as arguments, and the argument order reversed */
flip(a, b)
long a, b;
{
    if (a > 3)
        return a - b;
    if (b == 0)
        return flip(a + 1, 7);
    return flip(b, a);
}

/* registers saved across the loop in the body */
sums(n, acc)
long n, acc;
{
    long i, s;
    s = 0;
    for (i = 0; i < n; i++)
        s += i * n;
    if (n == 0)
        return acc;
    return sums(n - 1, acc + s);
}

/* a void function's last call */
walk(n, step)
long n, step;
{
    if (n <= 0)
        return;
    steps += step;
    walk(n - step, step);
}

/* short and char parameters */
shorts(s, c)
short s;
char c;
{
    if (s <= 0)
        return c;
    return shorts(s - 1, c + 1);
}

/* the address of a parameter taken: the call stays */
peek(n, p)
long n;
long *p;
{
    long *q;
    q = &n;
    if (n == 0)
        return *p;
    return peek(n - 1, q);
}

/* more arguments than parameters: the call stays */
extra(n)
long n;
{
    if (n <= 0)
        return 5;
    return extra(n - 1, 99);
}

/* through a pointer, and between two functions */
int (*again)();

via(n)
long n;
{
    if (n <= 0)
        return 1;
    return (*again)(n - 1) * 2;
}

ping(n)
long n;
{
    if (n <= 0)
        return 10;
    return pong(n - 1) + 1;
}

pong(n)
long n;
{
    if (n <= 0)
        return 20;
    return ping(n - 1) + 2;
}

static sdown(n, acc)
long n, acc;
{
    if (n == 0)
        return acc;
    return sdown(n - 1, acc + n);
}

/* the entry test in a call that is no tail call */
depth(n)
long n;
{
    if (n < 1)
        return n + 100;
    return depth(n - 1) + depth(n - 2) + 1;
}

/* a test of a global: calls skipped or not as it changes */
long limit;

upto(n)
long n;
{
    if (n >= limit)
        return n;
    limit = limit - 1;
    return upto(n + 1) + 1;
}

/* a char parameter kept in a saved register: the head saves first, the
 * calls stay */
cdepth(c)
char c;
{
    if (c < 1)
        return 0;
    return cdepth(c - 1) + cdepth(c - 2) + 1;
}

/* an entry that writes memory first: the calls stay */
bump(n)
long n;
{
    steps++;
    if (n == 0)
        return steps;
    return bump(n - 1) + 1;
}

/* a tail call whose result is not handed back as it is */
twice(n)
long n;
{
    if (n == 0)
        return 1;
    return twice(n - 1) * 2;
}

main()
{
    long v;
    show("rot", rot(5, 1, 2, 3));
    show("rot0", rot(0, 4, 5, 6));
    show("fibi", fibi(30, 0, 1));
    show("countdown", countdown(3, 4));
    show("gcd", gcd(1071, 462));
    show("gcd2", gcd(17, 5));
    show("flip", flip(0, 0));
    show("flip2", flip(2, 5));
    show("sums", sums(6, 0));
    walk(10, 3);
    show("walk", steps);
    walk(0, 3);
    show("walk0", steps);
    show("shorts", shorts(5, 60));
    v = 42;
    show("peek", peek(3, &v));
    show("extra", extra(4));
    again = &via;
    show("via", via(5));
    show("ping", ping(5));
    show("pong", pong(4));
    show("sdown", sdown(10, 0));
    show("depth", depth(6));
    limit = 10;
    show("upto", upto(0));
    show("twice", twice(12));
    show("cdepth", cdepth(9));
    show("bump", bump(4));
    return 0;
}
