/* Calls of small leaf functions (with -O copied into the caller) and
   loops whose index only counts (with -O counted down), with their near
   misses: bodies with a branch, a call or more instructions (copied too
   by the longer rules opt_bodies.c covers), a call
   before the definition, indexes read in the body or after the loop,
   loops entered without a test. Also exclusive ors with constants of
   each width (with -O `eor #k`), pushed temporaries that no call
   separates any more, and counts tested before their decrement (with -O
   one `sub.l #1` and a branch on its flags). */
#include "print.h"

long g;
long vals[4] = { 7, 3, 12, 5 };

one() { return 1; }
id(x) long x; { return x; }
add2(a, b) long a, b; { return a + b; }
twice(x) long x; { return x + x; }
bump() { g++; }
setg(x) long x; { g = x; }
char low(x) long x; { return x; }
short half(x) long x; { return x >> 1; }
static sid(x) long x; { return x - 1; }
bumped(x) long x; { x += 5; return x; }
short wide(x) long x; { return x + 1; }
notx(x) long x; { return ~x; }
negx(x) long x; { return -x; }
mulx(x) long x; { return x * 3; }
andx(x) long x; { return (x | 9) & 0x7ff0; }

/* A branch, a call, a longer body (see opt_bodies.c). */
sign(x) long x; { return x < 0 ? -1 : 1; }
callsid(x) long x; { return id(x) + 1; }
longer(a, b) long a, b; { return ((a + b) * 3 - (a - b)) ^ (a | b); }

/* The pushed argument read in place: a register, memory, a constant, an
   argument slot of the caller, another inlined call. */
calls(y, p)
long y, *p;
{
    long r;

    r = id(y) + id(*p) + id(4) + one();
    r += id(id(y + 1)) * 2;
    r += add2(y, 3) + add2(one(), id(2)) + twice(y);
    r += low(300) + half(-9) + sid(10) + bumped(y);
    r += sign(-y) + callsid(y) + longer(y, 2);
    bump();
    setg(g + r);
    return r;
}

/* Constants through inlined bodies: the operations on them folded. */
folded()
{
    return low(-200) + low(255) + wide(32767) + wide(-5) + notx(6) + negx(-7) +
           mulx(-1000) + andx(70000) + negx(0) + (wide(32767) < 0);
}

/* Called often: the function's address lives in an address register. */
many(y)
long y;
{
    return id(y) + id(y + 1) + id(y + 2) + id(y + 3) + id(y + 4) + id(5);
}

/* Inlined calls in a loop whose arguments stay on the stack. */
inloop(n)
long n;
{
    long i, s;

    s = 0;
    for (i = 0; i < n; i++)
        s += id(i) + add2(i, one());
    return s;
}

later(x) long x;
{
    return forward(x) + 1;
}

forward(x) long x; { return x * 2; }

/* Counted loops: the index only counts. */
count_lt(n) long n;
{
    long i, s;
    s = 0;
    for (i = 0; i < n; i++) s += 3;
    return s;
}

count_le(n) long n;
{
    long i, s;
    s = 0;
    for (i = 1; i <= n; i++) s += 2;
    return s;
}

count_ne(n) long n;
{
    long i, s;
    s = 0;
    for (i = 0; i != n; i++) s++;
    return s;
}

count_from(k, n) long k, n;
{
    long i, s;
    s = 0;
    for (i = k; i < n; i++) s += 5;
    return s;
}

count_unsigned(n) unsigned n;
{
    unsigned i;
    long s;
    s = 0;
    for (i = 3; i < n; i++) s += 7;
    return s;
}

count_big(k) long k;
{
    long i, s;
    s = 0;
    for (i = k; i < 2147483647; i++) s++;
    return s;
}

count_ptr(p, n) long *p; long n;
{
    long i, s;
    s = 0;
    for (i = 0; i < n; i++) s += p[i];
    return s;
}

count_calls(n) long n;
{
    long i;
    for (i = 0; i < n; i++) bump();
    return g;
}

/* Near misses: the index read in the body, after the loop, or after a
   break; the bound changed in the body; no entry test. */
uses_index(n) long n;
{
    long i, s;
    s = 0;
    for (i = 0; i < n; i++) s += i;
    return s;
}

index_after(n) long n;
{
    long i, s;
    s = 0;
    for (i = 0; i < n; i++) s += 4;
    return s * 100 + i;
}

index_break(n) long n;
{
    long i, s;
    s = 0;
    for (i = 0; i < n; i++) {
        if (s > 20) break;
        s += 6;
    }
    return s * 100 + i;
}

bound_moves(n) long n;
{
    long i, s;
    s = 0;
    for (i = 0; i < n; i++) {
        s += 1;
        n--;
    }
    return s;
}

do_loop(k, n) long k, n;
{
    long i, s;
    s = 0;
    i = k;
    do {
        s += 1;
        i++;
    } while (i < n);
    return s;
}

/* Exclusive ors with constants: long, word, byte, in memory; a constant
   used again after the eor. */
xors(x, p)
long x;
long *p;
{
    short s;
    char c;
    long k, r;

    s = x;
    c = x;
    s = s ^ 1000;
    c = c ^ 5;
    *p = *p ^ 0x12345;
    k = 77;
    r = (x ^ 3) + (x ^ -70000) + s + c + *p;
    r += (x ^ k) + k;
    return r;
}

/* A value saved across inlined calls, then used with their results. */
saved(a, b)
long a, b;
{
    return a * 3 + id(b) * (a + id(a - b)) - (b + one()) * (a ^ twice(b));
}

/* Tested, then decremented: not 0, above 0, equal to 0, at most 0; the
   near miss `>= 0`; the count read after the loop. */
post_dec(n, m)
long n, m;
{
    long s, k;

    s = 0;
    k = n;
    while (k--)
        s += 1;
    while (m-- > 0)
        s += 10;
    s = s * 1000 + m;
    k = n;
    while (k-- >= 0)
        s += 100000;
    if (n-- == 0)
        s = -s;
    if (m-- <= 0)
        s += 7;
    return s + n * 3 + m;
}

main()
{
    long v;

    v = 9;
    show("calls", calls(5, &v));
    show("calls neg", calls(-8, vals + 1));
    show("g", g);
    show("many", many(10));
    show("folded", folded());
    show("inloop", inloop(6));
    show("later", later(21));
    show("lt 0", count_lt(0));
    show("lt 5", count_lt(5));
    show("lt neg", count_lt(-4));
    show("le 4", count_le(4));
    show("le 0", count_le(0));
    show("ne 6", count_ne(6));
    show("from", count_from(-5, 3));
    show("from empty", count_from(8, 3));
    show("unsigned", count_unsigned(10));
    show("unsigned empty", count_unsigned(2));
    show("big", count_big(2147483640));
    show("ptr", count_ptr(vals, 4));
    g = 0;
    show("calls loop", count_calls(7));
    show("uses index", uses_index(6));
    show("index after", index_after(5));
    show("index break", index_break(9));
    show("bound moves", bound_moves(10));
    show("do 1", do_loop(5, 3));
    show("do 4", do_loop(0, 4));
    v = 1;
    show("xors", xors(123, &v));
    show("xors neg", xors(-9, &v));
    show("saved", saved(7, -4));
    show("post_dec 3 4", post_dec(3, 4));
    show("post_dec 0 0", post_dec(0, 0));
    show("post_dec 1 -5", post_dec(1, -5));
    return 0;
}
