/* Constants stored in memory and read back: locals in the frame, globals,
   elements; what ends such a fact (a write that may overlap, a call, a
   pointer to the slot, a loop's other way in); registers read for a known
   constant; stores into locals nothing reads. */
#include "print.h"

long g;
long ga[4];
short gs;
char gc;
long calls;

bump()
{
    g = g + 10;
    calls++;
    return 0;
}

/* Locals stay in the frame (no loop): their constants decide the tests. */
decided()
{
    long x, y, z, r;

    x = 22;
    y = 1;
    z = 1;
    r = ((x == 22) / (y + 1)) + (x == 22);
    r = r * 10 + ((x > 5) % (y + 2));
    if (y == z)
        r = r + 100;
    if (x != 0)
        r = r + 1000;
    return r;
}

/* A call changes the global: the stored 1 is gone after it. */
after_call()
{
    long r;

    g = 1;
    r = g == 1;
    bump();
    if (g == 1)
        r = r + 2;
    return r + g;
}

/* Writes through a pointer and to parts of a stored long. */
overlaps()
{
    long x, r;
    long *p;
    short *q;

    x = 5;
    p = &x;
    *p = 7;
    r = x;
    ga[1] = 3;
    ga[0] = 4;
    ga[2] = 6;
    r = r * 10 + ga[1];
    q = (short *) ga;
    q[3] = 9;
    r = r * 100 + ga[1];
    return r;
}

/* Narrow stores read at their widths. */
widths()
{
    long r;

    gs = -3;
    gc = 200;
    r = gs;
    r = r * 1000 + gc;
    show("widths.char", r);
    gs = 32767;
    gs = gs + 1;
    return gs;
}

/* A stored constant meets the loop's other way in. */
looped(n)
long n;
{
    long x, i, r;

    x = 5;
    r = 0;
    for (i = 0; i < n; i++) {
        if (x == 5)
            r = r + 1;
        x = i;
    }
    return r * 10 + x;
}

/* A known register read once more after the read that could take its
   constant, and the constant read where the register dies. */
kept(v)
long v;
{
    long a, b;

    a = 3;
    b = v / (a + 1);
    b = b + (a + 1);
    return b * (a + 1);
}

/* Stores nothing reads, a parameter written, a local read after a call. */
unread(p)
long p;
{
    long dead, live;

    dead = 4;
    live = 6;
    p = 9;
    bump();
    dead = 5;
    return live + calls;
}

/* One place copied to another: the copy holds the constant too. */
copies()
{
    long a, b;

    a = 12;
    b = a;
    ga[3] = b;
    if (ga[3] == 12)
        return b + 1;
    return b;
}

/* Products, quotients and remainders of known values, signed and
   unsigned, figured where they are formed. */
folded()
{
    long a, b, r;
    unsigned u, v;

    a = -7;
    b = 2;
    r = a / b;
    r = r * 10 + a % b;
    r = r * 10 + (a * b);
    u = 40000;
    v = 3;
    r = r * 10 + u / v % 10;
    r = r + u % v;
    a = -300;
    b = 200;
    return r * 10 + a * b / 1000;
}

/* Elements at indexes known in registers: a near one is read at its
   displacement, one beyond 32767 bytes stays indexed. */
long tab[9000];

indexed(k)
long k;
{
    long i, j, r;
    char *c;

    i = 3;
    j = 8500;
    tab[i] = 5;
    tab[j] = 6;
    tab[k] = 7;
    r = tab[i] * 10 + tab[j];
    c = (char *) tab;
    i = 12;
    r = r * 10 + c[i + 3];
    return r * 10 + tab[k];
}

/* Constant adds and subtracts in a row, in a data register (kept when a
   branch reads the flags of the last) and in a pointer. */
combined(x, p)
long x;
long *p;
{
    long k, m, r;

    k = 5;
    m = 3;
    r = x + k - k;
    r = r * 10 + (x + k - m);
    if (x - k + k < 0)
        r = -r;
    p = p + 2;
    p = p - 1;
    return r * 10 + *p;
}

/* Read-modify-writes of stored constants, and a store written over at
   once; near misses: a read of the place between, a store of another
   width. */
short sw[4];

rewritten()
{
    long r;

    sw[1] = 3;
    sw[1] += sw[1] + 40;
    r = sw[1];
    sw[2] = 5;
    sw[3] = sw[2];
    sw[2] = 6;
    ga[0] = 0x10002;
    sw[0] = 7;
    r = r * 10 + sw[3];
    r = r * 10 + sw[2];
    show("rewritten.sw", r);
    return ga[0] & 15;
}

main()
{
    show("decided", decided());
    show("after_call", after_call());
    show("overlaps", overlaps());
    show("widths", widths());
    show("looped", looped(4));
    show("looped0", looped(0));
    show("kept", kept(100));
    show("unread", unread(1));
    show("copies", copies());
    show("folded", folded());
    show("indexed", indexed(2));
    show("indexed3", indexed(3));
    show("combined", combined(4, tab));
    show("combined-", combined(-4, tab + 3));
    show("rewritten", rewritten());
    return 0;
}
