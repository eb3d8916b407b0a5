/* Functions that call nothing keep their register variables in scratch
   registers. Near misses: a call, more register variables than free
   scratch registers, scratch registers already named. */
#include "print.h"

long vals[12];

/* Two data and two address register variables, all moved. */
sumpairs(a, b, n)
long *a, *b;
long n;
{
    long t;

    t = 0;
    while (n--)
        t += *a++ - *b++;
    return t;
}

/* Three data register variables and a divide that names d1: not all fit. */
crowded(n)
long n;
{
    long i, s, p;

    s = 0;
    p = 1;
    for (i = 1; i <= n; i++) {
        s += i * 3;
        p = (p * 3) % 1000;
    }
    return s * 1000 + p;
}

/* A call in the loop: the register variables stay saved. */
calling(n)
long n;
{
    long i, t;

    t = 0;
    for (i = 0; i < n; i++)
        t += sumpairs(vals, vals + 1, 2);
    return t;
}

main()
{
    long i, keep;

    keep = 7;
    for (i = 0; i < 12; i++)
        vals[i] = i * i;
    show("sumpairs", sumpairs(vals + 2, vals, 10));
    show("crowded", crowded(9));
    show("calling", calling(5));
    show("keep", keep + i);
    return 0;
}
