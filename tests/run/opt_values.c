/* What registers hold across labels under -O: loads and element scalings
 * that recompute a held value, branches decided by known constants, and
 * the near misses where a write, a call, an alias or a second way into a
 * label must make the fact go. Every result is printed. */
#include "print.h"

long tbl[6] = { 500, 100, 50, 10, 5, 1 };
long glob;
char text[8] = "abc";

/* The scaled index of tbl[i] is reused over the inner loop's label. */
long digits(n)
long n;
{
    int i, d;
    long s;

    s = 0;
    for (i = 0; i < 6; i++) {
        d = 0;
        while (n >= tbl[i]) {
            n -= tbl[i];
            d++;
        }
        s = s * 10 + d;
    }
    return s;
}

/* Near miss: the index moves between the loads (the scaling is redone). */
long walk(n)
int n;
{
    int i;
    long s;

    s = 0;
    i = 0;
    while (i < n && tbl[i] > 4) {
        s += tbl[i];
        i++;
        s += tbl[i];
    }
    return s;
}

/* A parameter reloaded after the branch that tested it. */
long fib(n)
long n;
{
    if (n < 2)
        return n;
    return fib(n - 1) + fib(n - 2);
}

bump() { glob += 7; }

/* Near misses: a store through a pointer that may be the loaded place, a
 * call that writes the global, two ways in that hold different values. */
long aliasing(p, q, k)
long *p, *q;
int k;
{
    long v, w;

    v = *p;
    if (k)
        *q = 5;
    w = *p + v;
    v = glob;
    if (k > 1)
        bump();
    w += glob - v;
    if (k)
        v = 1;
    else
        v = 2;
    if (v == 1)
        w += 100;
    return w;
}

set(p)
long *p;
{
    *p = 40;
}

/* A parameter held in a register across a call: it stays when no
 * address of the frame is taken, and is read again when one is. */
long kept(a)
long a;
{
    register long b;
    int i;

    for (i = 0; i < 3; i++) {
        b = a;
        bump();
        glob += b;
        b = a;
        glob += b * i;
    }
    return b + glob;
}

long escaped(a)
long a;
{
    register long b;
    int i;

    for (i = 0; i < 3; i++) {
        b = a;
        set(&a);
        glob += b;
        b = a;
        glob += b * i;
    }
    return b + glob;
}

/* Loops whose first test the constants decide: entered, never entered,
 * at byte, word and unsigned widths; a constant decided on one way only. */
long counted(n)
int n;
{
    int i, j;
    char c;
    short h;
    unsigned u;
    long s;

    s = 0;
    for (i = 0; i < 10; i++)
        s += i;
    for (j = 5; j < 3; j++)
        s += 1000;
    for (c = 0; c < 100; c += 30)
        s += c;
    for (h = -5; h < 0; h++)
        s += 2;
    for (u = 0; u < 3; u++)
        s += 5;
    u = -1;
    if (u > 5)
        s += 3;
    i = n > 2 ? 0 : 1;
    if (i == 0)
        s += 11;
    j = 0;
    while (j < n)
        j += 4;
    return s + j;
}

/* A label reached by goto from places holding different things, and a
 * switch whose cases start with nothing known. */
long jumps(k)
int k;
{
    long x, y;

    x = tbl[k];
    y = 0;
    if (k == 3)
        goto out;
    x = tbl[k + 1];
    y = 1;
out:
    y += tbl[k];
    switch (k) {
    case 1: x += tbl[k]; break;
    case 2: x += tbl[k] * 2; break;
    case 3: y = tbl[k]; break;
    default: break;
    }
    return x + y * 1000;
}

/* Bytes: a char loaded again after a test, the same bytes through an
 * other pointer written between. */
long bytes(s, t)
char *s, *t;
{
    long n;
    char c;

    n = 0;
    c = *s;
    if (c)
        n = 1;
    c = *s;
    *t = 'z';
    n += *s + c;
    return n;
}

long stk[8] = { 3, 5, 7, 11, 13, 17, 19, 23 };

/* The element address of stk[sp - 2] held over a second use, in a loop
 * (the index register changes between rounds: the sum is redone), and a
 * near miss where the base moves between the two uses. */
long stack_ops(n)
int n;
{
    int sp, k;
    long *base;

    sp = 4;
    for (k = 0; k < n; k++) {
        stk[sp - 2] = stk[sp - 2] + stk[sp - 1];
        stk[sp - 3] = stk[sp - 3] - stk[sp - 1];
        sp++;
    }
    base = stk;
    sp = 3;
    base[sp - 2] = base[sp - 1];
    base++;
    base[sp - 2] += base[sp - 1];
    return stk[0] + stk[1] * 3 + stk[2] * 5 + stk[3] * 7 + stk[5] + stk[6];
}

/* A join whose one way drops a reload (the value is held) and whose other
 * way sets the flags from a load: the test after the join stays, since the
 * way with the compare brings other flags than the reload would have. */
char vv;
char arr[4];

long joined(k)
int k;
{
    char v5, *pv;
    long r;
    int i;

    pv = &v5;
    *pv = vv;
    for (i = 0; i < 4; i++)
        arr[i] = i + k;
    r = ((v5 == 122) ? arr[k & 3] : v5) ? 10 : 20;
    return r;
}

/* A multiply whose register source holds a known power of two: the
 * constant must not take the register's place (a multiply by 2^n would
 * become a long shift reading the upper word the remainder left). */
scaled(m)
int m;
{
    char c;

    c = 32;
    c *= ((m % 1) + 0) & 1;
    return c;
}

main()
{
    long a;

    show("digits", digits(1234));
    show("digits0", digits(0));
    show("walk", walk(4));
    show("fib", fib(15));
    a = 3;
    show("alias1", aliasing(&a, &a, 1));
    a = 3;
    show("alias0", aliasing(&a, &glob, 0));
    a = 3;
    show("alias2", aliasing(&a, &glob, 2));
    glob = 0;
    show("kept", kept(2));
    glob = 0;
    show("escaped", escaped(2));
    show("counted", counted(5));
    show("counted1", counted(1));
    show("jumps1", jumps(1));
    show("jumps2", jumps(2));
    show("jumps3", jumps(3));
    show("jumps4", jumps(4));
    show("bytes", bytes(text, text + 1));
    show("bytes2", bytes(text, text));
    show("stack", stack_ops(3));
    vv = 0;
    show("joined0", joined(1));
    vv = 122;
    show("joined1", joined(0));
    show("joined2", joined(1));
    vv = 5;
    show("joined3", joined(1));
    show("scaled", scaled(90));
    return 0;
}
