/* Helpers with a stack use of their own (saved registers, a frame)
   copied in place of their calls, and the caller's code around the
   copies: constant arguments that decide a copy's loop, copies side by
   side whose saves and restores meet, constant adds to one place in
   memory, a symbol's address plus a constant; with their near misses (a
   register of the caller read between two copies, the flags of an add
   read, a copy that links a frame of its own next to the caller's). */
#include "print.h"

long g, h;
long arr[8];
short sw;
char sb;

/* A loop: the copy saves the registers it counts in. */
triple(n) long n;
{
    long i, s;
    s = 0;
    for (i = 0; i < n; i++)
        s += 3;
    return s;
}

/* From k up to n, by a step: the entry test decided by constants. */
span(k, n) long k, n;
{
    long i, s;
    s = 0;
    for (i = k; i < n; i++)
        s += 5;
    return s;
}

/* A frame of its own: an array whose slots are the copy's. */
framed(k) long k;
{
    long v[3];
    v[0] = k;
    v[1] = k + 1;
    v[2] = v[0] * 2;
    return v[2] + v[1];
}

/* Copies side by side; constant arguments; the loop never entered. */
side()
{
    long a, b, c;
    a = triple(4);
    b = triple(0);
    c = span(2, 5) + span(9, 3);
    return a * 10000 + b * 1000 + c;
}

/* The caller's own register read between two copies. */
between(m) long m;
{
    long r, x, y;
    r = m * 7;
    x = triple(m);
    r += x;
    y = triple(r & 3);
    return r * 100 + y;
}

/* Adds of constants to one place next to a copy: 0 in all, and not;
   at each width, wrapping at a byte; an add whose result is tested. */
adds(n) long n;
{
    long t;
    g = n;
    g += 5;
    g -= 5;
    h = n;
    h += 7;
    h -= 2;
    sw = 30000;
    sw += 3000;
    sw += 3000;
    sb = 100;
    sb += 100;
    sb += 100;
    t = triple(n);
    g += 3;
    if ((g -= 3) == n)
        t += 1000;
    return t + g + h + sw + sb;
}

/* A symbol's address plus a constant, compared and stored. */
long *cursor;
symbols(k) long k;
{
    long *p;
    cursor = &arr[0];
    p = &arr[3];
    if (cursor < &arr[2])
        cursor++;
    if (p > &arr[k])
        return (p - cursor) * 10 + triple(k);
    return p - arr;
}

/* The same with labels: a static array, a static of the function, a
   string (a constant added to a label's address, and the label's
   address added to a constant). */
static long st[4];
labels(k) long k;
{
    long *q;
    char *s;
    static long inner[3];
    q = &st[1];
    st[2] = 5 + k;
    inner[1] = 7;
    s = "abcdef" + 3;
    if (q < &st[2])
        q++;
    return *q + *(&inner[0] + 1) + *s;
}

/* The caller's frame slot written, then a copy with a frame of its own
   writes the slot of the same displacement in its frame. */
frames(k) long k;
{
    long w[3], s;
    w[0] = k;
    w[1] = 2 * k;
    w[2] = 3 * k;
    s = framed(k) + triple(2);
    return s * 1000 + w[0] + w[1] + w[2];
}

/* The arguments come from the input (none: getchar gives -1), so that
   neither compiler knows them. */
main()
{
    long z;

    z = getchar() + 1;
    show("side", side());
    show("between 1", between(z + 1));
    show("between 6", between(z + 6));
    show("adds 4", adds(z + 4));
    show("adds -3", adds(z - 3));
    show("g h", g * 100 + h);
    show("symbols 1", symbols(z + 1));
    show("symbols 5", symbols(z + 5));
    show("labels", labels(z + 1));
    show("frames 3", frames(z + 3));
    show("frames -2", frames(z - 2));
    return 0;
}
