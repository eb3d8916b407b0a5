/* Byte loops whose index only addresses bytes of one array and counts:
   the index becomes a pointer that walks the bytes. Near misses: the
   index read as a value or after the loop, a way out in the middle, two
   arrays, a step of two, an access that is not the last before the step,
   a loop entered without its test. */
#include "print.h"

char buf[40];
char other[40];

total(n)
long n;
{
    long i, t;

    t = 0;
    for (i = 0; i < n; i++)
        t = t + buf[i] * (i + 1);
    return t;
}

fill(n, c)
long n, c;
{
    long i;

    for (i = 0; i <= n; i++)
        buf[i] = c;
    return total(12);
}

bump(from, to)
long from, to;
{
    long i;

    for (i = from; i < to; i++)
        buf[i] += 2;
    return total(12);
}

shifted(n)
long n;
{
    long i;

    for (i = 0; i < n; i++) {
        buf[i + 1] = buf[i + 2];
        buf[i] = 5;
    }
    return total(12);
}

printed(n)
long n;
{
    long i;

    for (i = 0; i < n; i++)
        putchar(buf[i] + 'a');
    putchar('\n');
}

/* Near misses. */
valued(n)
long n;
{
    long i;

    for (i = 0; i < n; i++)
        buf[i] = i;
    return total(12);
}

kept(n)
long n;
{
    long i;

    for (i = 0; i < n; i++)
        buf[i] = 1;
    return i + total(12);
}

broken(n)
long n;
{
    long i;

    for (i = 0; i < n; i++) {
        if (buf[i] == 7)
            break;
        buf[i] = 3;
    }
    return total(12);
}

two(n)
long n;
{
    long i;

    for (i = 0; i < n; i++)
        other[i] = buf[i];
    return other[0] + other[n - 1];
}

stepped(n)
long n;
{
    long i;

    for (i = 0; i < n; i += 2)
        buf[i] = 4;
    return total(12);
}

later(n)
long n;
{
    long i, x;

    x = 0;
    for (i = 0; i < n; i++) {
        buf[i] = 6;
        x += 2;
    }
    return x + total(12);
}

untested(i, n)
long i, n;
{
    do
        buf[i] = 8;
    while (++i < n);
    return total(12);
}

/* The test of a count taken before its decrement (`while (n--)`): the
   borrow of the subtract says whether it was 0. Near miss: the old value
   read again. */
countdown(n)
long n;
{
    long r, old;

    r = 0;
    while (n--)
        r = r + 2;
    if (!(n--))
        r = r + 100;
    old = n--;
    if (old)
        r = r + old * 1000;
    return r * 10 + n;
}

/* A register variable updated through a temporary (`t = t + 3`) is
   updated in place; near miss: the variable read again by the update
   (`t = t + t`). */
doubled(n)
long n;
{
    long i, t;

    t = 1;
    for (i = 0; i < n; i++) {
        t = t + t;
        t = t + 3;
        t = t - i;
    }
    return t;
}

main()
{
    show("fill", fill(11, 1));
    show("fill-none", fill(-1, 2));
    show("fill-one", fill(0, 2));
    show("bump", bump(3, 9));
    show("bump-none", bump(9, 3));
    show("shifted", shifted(7));
    printed(12);
    show("valued", valued(10));
    show("kept", kept(5));
    show("broken", broken(12));
    show("two", two(12));
    show("stepped", stepped(11));
    show("later", later(4));
    show("untested", untested(2, 6));
    show("untested-past", untested(10, 3));
    show("countdown", countdown(3));
    show("countdown0", countdown(0));
    show("doubled", doubled(6));
    return 0;
}
