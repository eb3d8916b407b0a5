/* Shapes the -O rules rewrite, and the near misses where they must not
 * fire: every result is printed, so that the plain and the optimized
 * program (run.opt_shapes, runo.opt_shapes) are held to the same text. */
#include "print.h"

struct rec { long a; long b; char pad[200]; long far; };

long la[10];
short sa[10];
char ca[12];
struct rec recs[3];
unsigned ua[4];

/* Element access: global, through a pointer, a displacement past a byte,
 * a value reused after the access. */
long elements(p, i)
long *p;
int i;
{
    long s;

    s = la[i] + p[i];
    s += sa[i] + ca[i];
    recs[i].far = s;
    s += recs[i].far + recs[i].b;
    la[i + 1] = la[i] + 1;
    return s + la[i + 1] + i;
}

/* Loops rotated: a test with && and ||, a test with a side effect, a
 * continue to the step, a goto loop, a counted loop to zero. */
long loops(n)
int n;
{
    int i, j, k;
    long s;

    s = 0;
    i = 0;
    while (i < n && la[i] != 99) {
        s += la[i];
        i++;
    }
    j = 0;
    while (j++ < 5 || s < 0)
        s += j;
    for (k = 0; k < n; k++) {
        if (k == 2)
            continue;
        s += k;
    }
    k = 3;
again:
    s += k;
    if (--k > 0)
        goto again;
    do
        s++;
    while (--n > 0);
    return s;
}

/* Flags: a test after an add whose carry an unsigned compare would read,
 * a byte test after a move through memory, a compare turned round. */
long flags(u, v, q)
unsigned u, v;
char *q;
{
    long s;

    s = 0;
    if (u - v > 0)
        s += 1;
    if ((u + v) >= v)
        s += 2;
    *q = q[1];
    if (*q)
        s += 4;
    if (la[2] < u)
        s += 8;
    if (ua[1] > v)
        s += 16;
    if (sa[3] >= (short)v)
        s += 32;
    return s;
}

/* Pointer walks of bytes, words and longs, and a copy whose pointers are
 * read again after the loop. */
long walks(src)
char *src;
{
    char buf[20], *d, *s;
    short *w;
    long *l, sum;
    int n;

    d = buf;
    s = src;
    while (*d++ = *s++)
        ;
    sum = d - buf;
    w = sa;
    for (n = 0; n < 4; n++)
        sum += *w++;
    l = la;
    for (n = 0; n < 4; n++)
        sum += *l++;
    return sum + (s - src) + buf[2];
}

/* Calls: the result combined with a saved value, arguments popped and
 * pushed, a call in a switch inside a loop. */
long twice(x)
long x;
{
    return x + x;
}

long calls(n)
int n;
{
    long s;
    int i;

    s = twice(n) + twice(n + 1);
    s = (s & 255) | twice(3);
    for (i = 0; i < n; i++) {
        switch (i & 3) {
        case 0: s += twice(i); break;
        case 1: s -= 1; break;
        case 2: s = twice(s) - s; break;
        default: s = s ^ 5;
        }
    }
    return s;
}

/* Switches dispatched by an indexed table: a range that does not start
 * at 0, holes, a shared body, selectors outside the range (negative ones
 * too), a sparse switch left alone. */
long cases(v)
long v;
{
    long s;

    s = 0;
    switch (v) {
    case 2: s = 10; break;
    case 4:
    case 5: s = 20;
    case 8: s += 5; break;
    case 7: return 7;
    default: s = -1;
    }
    switch (v) {
    case 1: s += 100; break;
    case 1000: s += 200; break;
    case 70000: s += 300; break;
    }
    return s;
}

/* A pointer held in a temporary while the right operand of its sum calls
 * a function: the temporary is saved across the call and popped back
 * before the constant offset is read through it; the && and || around
 * it join paths that did and did not save it. */
char *bytep;
int calls_made;

int bump(n)
{
    calls_made += n;
    return n;
}

long saved_base(v, k)
long v;
int k;
{
    char *p;

    p = bytep;
    v += k || (v && *(p + (bump(3), 6)));
    v += (v > 0 && *(bytep + (bump(k), 2))) + calls_made;
    return v;
}

/* A function that returns no value (d0 is dead at its return), with a
 * constant used only inside its addresses (a displacement, no register)
 * and a call in its loop; the near miss returns a value on one path. */
long board[20];
int hits;

id(x)
int x;
{
    return x;
}

mark(r, n)
int r, n;
{
    int c;

    for (c = 0; c < n; c++) {
        if (board[r - c + 7])
            continue;
        board[r - c + 7] = c + 1;
        hits += id(c) + 1;
    }
}

long mostly(x)
int x;
{
    int i;

    for (i = 0; i < 3; i++)
        board[i + 5] += i;
    if (x > 2)
        return x * 3;
    mark(x, 2);
    return hits;
}

main()
{
    int i;

    for (i = 0; i < 10; i++) {
        la[i] = i * 3;
        sa[i] = 20 - i;
    }
    for (i = 0; i < 12; i++)
        ca[i] = 'a' + i;
    ua[1] = 7;
    recs[1].b = 5;
    show("elements", elements(la, 1));
    show("elements2", elements(la + 2, 2));
    show("loops", loops(6));
    la[3] = 99;
    show("loops2", loops(6));
    show("loops3", loops(0));
    ca[0] = 0;
    ca[1] = 'x';
    show("flags", flags(3, 5, ca));
    show("flags2", flags(5, 3, ca + 1));
    show("flags3", flags(0, 0, ca + 10));
    show("walks", walks("hello, world"));
    show("calls", calls(9));
    show("calls0", calls(0));
    for (i = -3; i <= 10; i++)
        show("cases", cases(i));
    show("cases1000", cases(1000));
    show("cases70000", cases(70000));
    show("casesneg", cases(-70000));
    bytep = ca;
    show("saved_base", saved_base(4493, 0));
    show("saved_base1", saved_base(0, 1));
    ca[6] = 0;
    show("saved_base2", saved_base(5, 0));
    mark(3, 6);
    mark(4, 9);
    show("mark", hits + board[5] + board[10]);
    show("mostly", mostly(5));
    show("mostly1", mostly(1));
    return 0;
}
