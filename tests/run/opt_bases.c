/* Globals' addresses, scaled indexes, head tests and calls at the end of
 * a function that -O forms once, reuses, decides or turns into jumps:
 * several arrays whose addresses a loop forms in turn in one register
 * (the four read most keep a2-a5 until their loop is done), elements at
 * i + 1 and i - 1, an index scaled again for each array, an inner
 * pointer set from an index just cleared, a store read straight back, a
 * head test that branches to the way out, a copy of a head test on a
 * parameter passed on unchanged, a one-argument call just before the
 * return, two arguments passed on; and the near misses: a parameter
 * written before the call that passes it, a loop that calls (a0 and a1
 * change), an offset beyond a byte, an index changed between two
 * scalings, an inner index that starts at 1, a way out too long to copy,
 * a function without parameters, a call with more arguments than
 * parameters, swapped arguments, a call through a pointer. */
#include "print.h"

long wa[8], wb[8], wc[8], wd[8];
long ta[20], tb[20], tc[20], big[60];
short th[20];
int hits;

int noted(v)
int v;
{
    hits++;
    if (v > 1000)
        putchar('!');
    return v;
}

long bases(n)
int n;
{
    int i, j;
    long s;

    s = 0;
    for (j = 0; j < 2; j++)
        for (i = 0; i < 8; i++) {
            wa[i] = wb[i] + wc[i] - wd[i] + j;
            wb[i] = wa[i] - wc[i] + wd[i] - s;
            s += wa[i] + wb[i] - wd[i];
            wd[i] = wc[i] + wb[i];
        }
    for (i = 0; i < n; i++) {
        tb[i] = ta[i] + i;
        s += tb[i] - ta[i + 1] + th[i];
    }
    show("split", s);
    for (i = 1; i < n; i++)
        s += tc[i - 1] * 2 - tb[i] + big[i + 40];
    show("offsets", s);
    /* The call changes a0 and a1. */
    for (i = 0; i < n; i++)
        s += ta[noted(i)] - tc[i];
    show("called", s);
    /* Addresses in both arms of a branch. */
    for (i = 0; i < n; i++)
        s += (i & 1) ? ta[i] : tb[i * 2 / 3];
    show("branch", s);
    return s;
}

/* The same index scaled for each array; the index changed between. */
long scaled(n)
int n;
{
    int i, j, k;
    long s;

    s = 0;
    for (k = 0; k < 2; k++)
        for (i = 0; i < n; i++) {
            wa[i & 7] = wb[i & 7] + wc[i & 7] + wd[i & 7] + k;
            s += wa[i & 7] - wb[i & 7];
            j = i + 1;
            wc[i & 7] = wd[j & 7] - wa[i & 7];
            wd[j & 7] = wc[i & 7] + s;
        }
    for (i = 0; i < n;) {
        s += wb[i & 7] * 3;
        i++;
        s -= wc[i & 7];
    }
    return s;
}

/* An inner pointer set from an index that starts at 0; near miss: at 1. */
long nested(n)
int n;
{
    int i, j;
    long s;

    s = 0;
    for (i = 0; i < n; i++)
        for (j = 0; j < 3; j++)
            s += ta[i + j] - j;
    for (i = 0; i < n; i++)
        for (j = 1; j < 3; j++)
            s += tc[j + i] * j;
    return s;
}

long pointer_walk(p, n)
long *p;
int n;
{
    long s;

    s = 0;
    while (n-- > 0) {
        *p = s + n;
        s += *p++;
    }
    return s;
}

int steps;

/* The test branches to the return, the body falls through. */
walk(n)
int n;
{
    if (n > 0) {
        steps += n;
        walk(n - 2);
        walk(n - 3);
    }
}

/* Near miss: the way out is longer than four entries. */
long longexit(n, a, b)
long n, a, b;
{
    if (n > 1) {
        a = longexit(n - 1, a + 1, b) + longexit(n - 2, a, b + 1);
        return a;
    }
    return a * 3 + b * 5 - n + (a ^ b) - 7;
}

int cells;

/* A copy of the head test on the function's own unchanged parameter is
 * decided: k is passed on as it came (the test falls out to the way out
 * here, so the decided branch goes), k - 1 is tested. */
grid(n, k)
int n, k;
{
    if (k > 0) {
        cells++;
        if (n > 0)
            grid(n - 1, k);
        grid(n - 2, k - 1);
    }
}

/* The same with a way out that computes (the decided branch is taken). */
long ack2(m, n)
long m, n;
{
    if (m == 0)
        return n + 1;
    if (n == 0)
        return ack2(m - 1, 1);
    return ack2(m - 1, ack2(m, n - 1));
}

/* Near miss: m may be written before the call that passes it. */
long flip(m, n)
long m, n;
{
    if (m == 0)
        return n;
    if (n > 5)
        m = m - 1;
    return flip(m, n - 1) + 1;
}

long twice(x)
long x;
{
    putchar('.');
    return x * 2;
}

long pair(x, y)
long x, y;
{
    putchar(':');
    return x - y;
}

/* A call just before the return, its argument computed or pushed. */
long last_call(x)
long x;
{
    noted(x);
    return twice(x + 3);
}

long pushed_call(x)
long x;
{
    return twice(x);
}

long last_show(label, v)
char *label;
long v;
{
    prints(label);
    putchar(' ');
    printn(v);
    return putchar('\n');
}

/* Near misses: no parameter to take the argument; two arguments; a
 * call through a pointer. */
long no_slot()
{
    return twice(21);
}

long two_args(x)
long x;
{
    return pair(x, 4);
}

/* Two arguments: the function's own, passed on as they lie, or one moved
 * into a slot; near miss: swapped (the second would read a slot the first
 * store has changed). */
long passed(x, y)
long x, y;
{
    return pair(x, y);
}

long moved(x, y, z)
long x, y, z;
{
    return pair(z, y);
}

long swapped(x, y)
long x, y;
{
    return pair(y, x);
}

long (*through)();

long by_pointer(x)
long x;
{
    return (*through)(x + 1);
}

main()
{
    int i;
    long buf[6];

    for (i = 0; i < 20; i++) {
        ta[i] = i * 3 - 7;
        tc[i] = 11 - i;
        th[i] = i * 5 - 40;
    }
    for (i = 0; i < 60; i++)
        big[i] = i * i;
    for (i = 0; i < 8; i++) {
        wb[i] = i * 2;
        wc[i] = 9 - i;
        wd[i] = i * i - 4;
    }
    show("bases", bases(15));
    show("bases0", bases(0));
    show("hits", hits);
    show("scaled", scaled(11));
    show("nested", nested(12));
    show("walk", pointer_walk(buf, 6) * 100 + buf[0] + buf[5]);
    steps = 0;
    walk(9);
    show("steps", steps);
    walk(0);
    show("steps0", steps);
    show("longexit", longexit(6, 2, 3));
    cells = 0;
    grid(4, 3);
    show("cells", cells);
    show("ack2", ack2(2, 3) * 100 + ack2(3, 1));
    show("flip", flip(3, 10) * 100 + flip(5, 10));
    show("last", last_call(5) * 10 + hits);
    show("shown", last_show("tail", -42));
    show("pushed", pushed_call(-6));
    show("no_slot", no_slot());
    show("two_args", two_args(10));
    show("passed", passed(9, 4) * 100 + moved(1, 2, 7) * 10 + swapped(3, 8));
    through = &twice;
    show("pointer", by_pointer(8));
    return 0;
}
