/* Element addressing in loops under -O: an index stepped by constants (or
 * by a value the loop keeps) gets a pointer of its own; and the near misses
 * where the index, the base or the way into the loop is not followed.
 * Every result is printed, with and without -O, and by GCC. */
#include "print.h"

struct pair { long a; long b; };

long la[40];
short sa[40];
char ca[40];
struct pair pa[12];

long sink(v)
long v;
{
    return v & 1;
}

/* Upward, downward and by seven; an offset before the scaling; two
 * arrays and a call in the loop (the pointers are saved registers). */
long steps(p, n)
long *p;
int n;
{
    int i;
    long s;

    s = 0;
    for (i = 0; i < n; i++)
        s += p[i] * (i + 1);
    for (i = n - 1; i > 0; i--)
        s += p[i] - p[i - 1];
    for (i = 1; i < n - 1; i += 7)
        s += p[i + 1] ^ sa[i - 1];
    for (i = 0; i < n; i++)
        s += sink(la[i]) + sa[i] + p[i];
    return s + i;
}

/* A step by a value the loop keeps, an index plus a kept value (either
 * way round), an address formed for a copy between elements. */
long gaps(a, n, gap)
long a[];
int n, gap;
{
    int i, j;
    long t, s;

    s = 0;
    for (i = gap; i < n; i++)
        for (j = i - gap; j >= 0 && a[j] > a[j + gap]; j -= gap) {
            t = a[j];
            a[j] = a[gap + j];
            a[j + gap] = t;
        }
    for (j = n - 2; j >= 0; j--) {
        a[j + 1] = a[j] + 1;
        s += a[j + 1];
    }
    for (i = 0; i < n; i++)
        s = (s & 1023) * 3 + a[i];
    return s;
}

/* Shorts, chars and pairs: other scales, a member at a displacement. */
long widths(n)
int n;
{
    int i;
    long s;

    s = 0;
    for (i = 0; i < n; i++) {
        sa[i] = i * 3 - 20;
        ca[i] = i + 'a';
    }
    for (i = 0; i < 12; i++) {
        pa[i].a = i;
        pa[i].b = sa[i] + ca[i + 1];
    }
    for (i = 11; i >= 0; i -= 2)
        s += pa[i].b * pa[i].a + sa[i + 2];
    return s;
}

/* An index kept in the inner loop and stepped in the outer one; a return
 * from inside a loop (the restore that goes with it). */
long nested(a, n, v)
long a[];
int n;
long v;
{
    int i, k;
    long d;

    d = 0;
    for (i = 0; i < n; i++) {
        k = 0;
        while (v >= a[i] && k < 50) {
            v -= a[i];
            k++;
        }
        d = (d & 4095) * 10 + k;
        if (a[i] < 0)
            return -d;
    }
    return d + v;
}

/* Near misses: the index changed by a multiply, the base stepped in the
 * loop, a jump into the body, the index read after the loop, many loops
 * wanting more registers than there are. */
long misses(p, n)
long *p;
int n;
{
    int i;
    long s, *q;

    s = 0;
    for (i = 1; i < n; i = i * 2 + 1)
        s += p[i];
    q = p;
    for (i = 0; i < n / 2; i++) {
        s += q[i];
        q++;
    }
    i = 3;
    if (n > 5)
        goto inside;
    for (i = 0; i < n; i++) {
        s += p[i];
    inside:
        s += p[i] * 2;
    }
    for (i = 0; i < n && p[i] != 7; i++)
        s++;
    s += i;
    for (i = 0; i < n; i++) s += sink(p[i]) + la[i] * 3 + sa[i] + ca[i];
    for (i = 0; i < n; i++) s += sink(p[i + 1]) + la[i + 2] + sa[i + 1];
    for (i = 0; i < n; i++) s += sink(la[i]) + sa[i] + ca[i] + p[i];
    for (i = 0; i < n; i++) s += sink(la[n - i]) + p[i];
    return s;
}

/* Two indexes walking towards each other; a step inside an inner loop; a
 * step by a kept value over chars; a step by a changing value; break,
 * continue, a switch and a loop made of goto. */
long more(a, n, w)
long a[];
int n, w;
{
    int i, j, k;
    long s, t;

    s = 0;
    for (i = 0, j = n - 1; i < j; i++, j--) {
        t = a[i];
        a[i] = a[j];
        a[j] = t;
    }
    for (i = 0; i < n; ) {
        s += a[i] * 2 + la[i];
        for (k = 0; k < 3; k++)
            i++;
    }
    for (i = 0; i < 30; i += w)
        s += ca[i] + ca[i + 1];
    k = 1;
    for (i = 0; i < n; i += k) {
        s += a[i] + la[i];
        k++;
    }
    for (i = 0; i < n; i++) {
        if (a[i] == 3)
            continue;
        if (a[i] > 600)
            break;
        s += a[i] + sa[i];
    }
    for (i = 0; i < n; i++) {
        switch (i & 3) {
        case 0: s += a[i]; break;
        case 1: s -= la[i]; break;
        case 2: s = s ^ a[i + 1]; break;
        }
        s += sa[i];
    }
    i = 0;
top:
    s += a[i] + la[i + 1];
    i += 2;
    if (i < n)
        goto top;
    do {
        s += a[i - 1] + la[i - 2];
        i--;
    } while (i > 2);
    return s;
}

/* No register saved: a pointer of its own needs a0 or a1, with no call. */
noregs(n)
int n;
{
    int i;

    for (i = 0; i < 40; i++)
        la[i] = la[i] + n;
}

main()
{
    int i;

    for (i = 0; i < 40; i++) {
        la[i] = (i * 37) % 23 - 5;
        sa[i] = i - 9;
    }
    show("steps", steps(la, 30));
    show("gaps", gaps(la, 25, 4));
    show("gaps1", gaps(la, 20, 1));
    show("widths", widths(30));
    for (i = 0; i < 8; i++)
        la[i] = 900 - i * 97;
    show("nested", nested(la, 8, 7777));
    la[6] = -4;
    show("nested-", nested(la, 8, 12345));
    show("misses", misses(la, 20));
    show("misses4", misses(la, 4));
    show("more", more(la, 20, 3));
    show("more1", more(la, 7, 1));
    noregs(3);
    show("noregs", la[7] + la[39]);
    return 0;
}
