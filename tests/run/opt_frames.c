/* Functions whose frame holds nothing lose it with -O, their parameters
 * read off a7 at every depth of pushes; the near misses keep it: a local
 * in the frame, the address of a local, an array. Every result is
 * printed, so that the plain and the optimized program are held to the
 * same text. */
#include "print.h"

long total;

long add3(a, b, c)
long a, b, c;
{
    return a + b * 2 + c * 3;
}

/* Parameters read between pushes of arguments and across calls. */
long nested(a, b, c)
long a, b, c;
{
    return add3(a, add3(b, c, a), add3(c, a, b)) + add3(b, b, c);
}

/* Narrow parameters: the last bytes of their longs. */
long narrow(c, s, l)
char c;
short s;
long l;
{
    return c * 1000 + s + l;
}

/* A conditional inside an argument list: labels reached with arguments
 * pushed. */
long chosen(x, y, p, q)
long x, y, p, q;
{
    return add3(x, y ? p + x : q - x, x > 0 && y > 0 ? add3(p, q, y) : q);
}

/* Register locals saved with movem, and a loop over a parameter. */
long summed(p, n)
long *p;
int n;
{
    long s;
    int i;

    s = 0;
    for (i = 0; i < n; i++)
        s += p[i] + n;
    return s;
}

/* The result of a call returned at once: the argument pop is dropped
 * before the return of the framed function. */
long tail(n, m)
long n, m;
{
    if (n <= 0)
        return m;
    return tail(n - 1, m + n);
}

/* Recursion with a value saved across the second call. */
long fib(n)
int n;
{
    if (n < 2)
        return n;
    return fib(n - 1) + fib(n - 2);
}

/* The address of a parameter, written through. */
long through(a, b)
long a, b;
{
    long *p;

    p = &a;
    *p += b;
    p = &b;
    *p *= 2;
    return a + b;
}

/* The address of a parameter passed on, in a function with no local:
 * the lea of the slot is made off a7 too. */
long bump(p, n)
long *p;
long n;
{
    *p += n;
    return *p;
}

long pass_address(a, b)
long a, b;
{
    bump(&a, b);
    return bump(&b, a) + a;
}

/* A sparse switch (the dispatcher) and a dense one (a table). */
long sparse(v, w)
long v, w;
{
    switch (v) {
    case 1: return w + add3(v, w, 1);
    case 100: return w - 1;
    case 5000: total += w; return add3(w, w, v);
    }
    return -w;
}

long dense(v, w)
long v, w;
{
    switch (v) {
    case 0: return w;
    case 1: return add3(w, v, 2) + v;
    case 2: return w * 3;
    case 3: total -= v; break;
    }
    return w - v;
}

/* Near misses: the frame holds a local. */
long with_address(a)
long a;
{
    long x;
    long *p;

    x = a;
    p = &x;
    *p += 5;
    return x + a;
}

long with_array(a, n)
long a;
int n;
{
    long v[4];
    int i;

    for (i = 0; i < 4; i++)
        v[i] = a + i;
    return v[n & 3] + v[0];
}

/* More values than registers: some live in the frame. */
long crowded(a, b)
long a, b;
{
    long c, d, e, f, g, h, i, j;

    c = a + 1; d = b + 2; e = c * d; f = e - a; g = f + b;
    h = g * 2; i = h - c; j = i + d;
    return c + d + e + f + g + h + i + j + a * b;
}

/* No parameters and no locals. */
long counter()
{
    total++;
    return total;
}

main()
{
    long values[5];
    int i;

    show("nested", nested(1, 2, 3));
    show("narrow", narrow('a', 300, 40000));
    show("narrow-", narrow(-3, -2, -1));
    show("chosen", chosen(2, 3, 4, 5));
    show("chosen0", chosen(-2, 0, 4, 5));
    for (i = 0; i < 5; i++)
        values[i] = i * 7 - 3;
    show("summed", summed(values, 5));
    show("tail", tail(10, 1));
    show("fib", fib(15));
    show("through", through(3, 4));
    show("pass_address", pass_address(5, 6));
    show("sparse1", sparse(1, 9));
    show("sparse100", sparse(100, 9));
    show("sparse5000", sparse(5000, 9));
    show("sparse7", sparse(7, 9));
    for (i = -1; i < 5; i++)
        show("dense", dense(i, 10));
    show("with_address", with_address(7));
    show("with_array", with_array(6, 6));
    show("crowded", crowded(3, 4));
    show("counter", counter() + counter());
    show("total", total);
    return 0;
}
