/* Calls of longer functions (with -O copied into the caller): bodies with
   loops and returns inside, with register variables saved and restored,
   with a frame, with calls and pushes of their own; and their near
   misses: recursion, a switch, calls through a pointer, a body too long.
   The callers pass arguments with side effects, byte and word values,
   addresses; read globals the callee wrote; drop results; call in loops. */
#include "print.h"

long g;
long v[6] = { 4, 2, 9, 0, 7, 3 };
char text[] = "inline";
short hw;

/* A loop and an early return, in scratch registers alone. */
find(p, c)
char *p;
long c;
{
    char *s;

    s = p;
    while (*p) {
        if (*p == c)
            return p - s;
        p++;
    }
    return -1;
}

/* An indexed operand: its displacement kept with the body. */
elem(i)
long i;
{
    return v[i];
}

/* Writes a global in a loop; the caller reads it after. */
fill(n)
long n;
{
    while (n-- > 0)
        g += n;
}

/* A byte and a word argument widened in the body. */
mix(c, s)
char c;
short s;
{
    if (c < 0)
        return s - c;
    return s + c * 2;
}

/* Register variables: saved and restored around the body. */
total(p, n)
long *p, n;
{
    long i, t, m;

    t = 0;
    m = p[0];
    for (i = 0; i < n; i++) {
        t += p[i];
        if (p[i] > m)
            m = p[i];
    }
    return t * 100 + m;
}

/* A static counter kept from call to call. */
ticks()
{
    static long count;

    count += 3;
    return count;
}

/* The address of a parameter: the body has a frame. */
bump(x)
long x;
{
    long *p;

    p = &x;
    *p += 10;
    return x;
}

/* A swap through a local of the frame. */
exchange(a, b)
long *a, *b;
{
    long t;

    t = *a;
    *a = *b;
    *b = t;
}

/* Calls of its own, with pushes: its parameters read past them. */
twice_show(label, n)
char *label;
long n;
{
    show(label, n);
    show(label, n + n);
    return n;
}

static long scale(x) long x; { return x * 5 - 1; }

/* A static function with a loop. */
static long squares(n)
long n;
{
    long s;

    s = 0;
    while (n > 0) {
        s += n * n;
        n--;
    }
    return s;
}

/* Writes the global its argument may be read from, then reads the
   argument; and an argument read on every round of a loop. */
reset_then(x)
long x;
{
    g = 100;
    return x + g;
}

rep(x, n)
long x, n;
{
    long s;

    s = 0;
    while (n-- > 0)
        s += x;
    return s;
}

/* Near misses: recursion, a switch, too long. */
fact(n)
long n;
{
    if (n <= 1)
        return 1;
    return n * fact(n - 1);
}

pick(k)
long k;
{
    switch (k) {
    case 1: return 10;
    case 2: return 20;
    case 5: return 50;
    }
    return -k;
}

spread(a, b, c)
long a, b, c;
{
    long x, y, z;

    x = a * b + c;
    y = (a - b) * (c + 1);
    z = x ^ y;
    if (z < 0)
        z = -z;
    x = x + y * 3 - z;
    y = y - x * 2 + a;
    z = z + (x & y) - (x | b);
    if (x > y)
        return x - z;
    return y + z * 7;
}

apply(f, x)
long (*f)();
long x;
{
    return (*f)(x) + 1;
}

main()
{
    long i, a, b, s, k;
    char c;
    short w;

    hw = -300;
    v[1] = -2;
    show("find n", find(text, 'n'));
    show("find e", find(text, 'e'));
    show("find z", find(text, 'z'));
    show("find empty", find("", 'a'));
    k = 4;
    show("elem", elem(2) * 10 + elem(k));
    g = 0;
    fill(5);
    show("fill g", g);
    fill(0);
    show("fill 0", g);
    c = -5;
    w = 1000;
    show("mix neg", mix(c, w));
    c = 7;
    show("mix pos", mix(c, hw));
    show("mix const", mix(300, 70000));
    show("total", total(v, 6));
    show("total 1", total(v + 2, 1));
    show("total 0", total(v, 0));
    ticks();
    ticks();
    show("ticks", ticks());
    a = 5;
    show("bump", bump(a));
    show("bump a", a);
    a = 1;
    b = 2;
    exchange(&a, &b);
    show("exchange", a * 10 + b);
    i = 0;
    show("side i", find(text + i++, 'l') * 10 + i);
    k = 0;
    show("side k", mix(k++, w) * 10 + k);
    s = 0;
    for (i = 0; i < 4; i++)
        s += total(v, i) + find(text, text[i]) + scale(i) + squares(i);
    show("loop", s);
    show("twice", twice_show("inner", 21));
    twice_show("dropped", -4);
    show("squares", squares(6));
    show("scale", scale(scale(3)));
    show("fact", fact(6));
    show("pick 2", pick(2));
    show("pick 4", pick(4));
    show("spread", spread(3, -7, 12));
    show("spread 2", spread(-20, 4, 1));
    g = 7;
    show("reset", reset_then(g));
    a = 4;
    show("rep", rep(a + 1, 3));
    show("rep 0", rep(a * 3, 0));
    s = 0;
    for (i = 1; i < 4; i++)
        s += rep(i, i) + reset_then(i);
    show("rep loop", s);
    show("apply", apply(scale, 8));
    show("apply 2", apply(squares, 3));
    return 0;
}
