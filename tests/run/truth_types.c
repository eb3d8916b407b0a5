#include "print.h"

/* A comparison, `!`, `&&` or `||` of pointers is a truth value (an int),
   so arithmetic on it is not scaled like pointer arithmetic. A `?:` of
   two pointers stays a pointer. */

short sa[4] = { 10, 11, 12, 13 };
long la[4] = { 20, 21, 22, 23 };

long truth(v)
long v;
{
    return v;
}

main()
{
    short *p, *q, *np;
    long *lp, *lq;
    long r, flag;

    p = sa;
    q = sa;
    np = 0;
    lp = la;
    lq = la + 1;
    flag = 1;
    show("eq+1", (p == q) + 1);
    show("ne+1", (p != q) + 1);
    show("lt+1", (lp < lq) + 1);
    show("ge+1", (lp >= lq) + 1);
    show("eq+eq", (p == q) + (p == q));
    show("eq-1", (p == q) - 1);
    show("1+eq", 1 + (lp == lq));
    show("not+1", !(p == q) + 1);
    show("notp+1", !p + 1);
    show("notnp+1", !np + 1);
    show("notlp+3", 3 + !lp);
    show("and+1", (p && q) + 1);
    show("or+1", (np || lp) + 1);
    show("and0+1", (np && p) + 1);
    r = (lp == lq) + 5;
    show("assigned", r);
    show("argument", truth((p == q) + 1));
    show("scaled-ptr", *((p == q) + p));
    show("cond-ptr", *((flag ? p : q) + 2));
    show("cond-ptr0", *((flag ? lq : 0) + 1));
    show("cond-truth", (flag ? p == q : lp == lq) + 1);
    show("nested", ((p == q) == (lp == lq)) + 1);
    return 0;
}
