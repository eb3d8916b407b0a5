/* An address that is the sum of two values which both hold address
   temporaries: the sum is formed in a register that stays claimed, never in
   one that the right operand's release gives back while the sum lives. */
#include "print.h"

char arr[8];
char w[8];
char *ap;
char **pp;
long *q;
long k;
char m;
char *r2;

char *base() { return arr; }

fill(p)
char *p;
{
    int i;
    for (i = 0; i < 8; i++)
        p[i] = i * 3;
}

/* A call's result (a temporary of its own) plus an index read through a
   pointer. */
called()
{
    return *(base() + *q);
}

/* An index held in an address register variable plus a pointer read
   through a pointer, then a compound assignment that claims again. */
indexed(sh)
short sh;
{
    w[sh] = 1;
    w[sh + 1] = 2;
    w[sh + 2] = 3;
    (*pp)[sh] += *r2;
    return (*pp)[sh] + w[sh];
}

main()
{
    fill(arr);
    k = 5;
    q = &k;
    m = 4;
    r2 = &m;
    ap = arr;
    pp = &ap;
    show("called", called());
    show("indexed", indexed(5));
    show("arr5", arr[5]);
    return 0;
}
