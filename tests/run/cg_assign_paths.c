/* Assignments, calls and conditions whose code runs on only some paths
   while temporaries are live, and compound assignments of every kind. */
#include "print.h"

long g, h, k;
char gc;
short gs;
long arr[4];
long calls;
long id();

long id(x)
long x;
{
    calls++;
    return x;
}

add3(a, b, c)
long a, b, c;
{
    return a * 100 + b * 10 + c;
}

long *where(i)
long i;
{
    return &arr[i];
}

main()
{
    long x, y, z, *p;
    char c;
    long (*fp)();

    x = 5;
    for (y = 0; y < 2; y++) {
        show("cond-then-call", x + (y ? id(7) : 0));
        show("cond-else-call", x + (y ? 0 : id(7)));
        show("and-call", x + (y && id(1)));
        show("or-call", x + (y || id(1)));
        show("and-call-0", x + (y && id(0)));
        g = y;
        for (h = 0; h < 2; h++)
            show("nested", x + (y ? g + (h ? id(3) : 4) : 2));
        show("or-chain", x + (y || (h - 2 || id(9))));
        show("live-ptr", *where(1) + (y ? id(20) : arr[2]));
    }
    show("calls", calls);

    /* Four data values live across a truth value. */
    x = 1; y = 2; z = 3;
    show("truth-deep", x + (y + (z + (x < y))));
    show("truth-deep2", x + (y + (z + (x > y))));
    for (g = 0; g < 2; g++) {
        show("cond-deep", x + (y + (z + (g ? 10 : 20))));
        show("and-deep", x + (y + (z + (g && z))));
    }

    /* Compound assignments on chars, shorts and longs. */
    gc = 100; gc += 27; show("cadd", gc);
    gc = 10; gc *= 5; show("cmul", gc);
    gc %= 7; show("cmod", gc);
    gc = -9; gc /= 2; show("cdiv", gc);
    gc = 3; gc <<= 4; show("cshl", gc);
    gc = -64; gc >>= 3; show("cshr", gc);
    gs = 300; gs *= -3; show("smul", gs);
    g = -25; g *= -2; show("gmul", g);
    g = 1000; g /= 7; show("gdiv", g);
    g = 1000; g %= 7; show("gmod", g);
    g = 6; g |= 9; g &= 12; show("gandor", g);
    p = arr;
    arr[1] = 11;
    *(p + 1) *= 3; show("pmul", arr[1]);
    *(p + 1) <<= 2; show("pshl", arr[1]);
    show("value", (g += 4) * 10 + (gc -= 8));

    /* Postfix steps as values and statements. */
    x = 7;
    y = x++ + x++;
    show("post", y * 100 + x);
    p = arr;
    *p++ = 1; *p++ = 2; *p++ = 3;
    show("ptr-post", arr[0] * 100 + arr[1] * 10 + arr[2]);
    show("ptr-diff", p - arr);
    c = 'a';
    show("char-post", c-- + c);

    /* ?: moving the else value, and calls of every shape. */
    z = 0;
    show("cond-move", (z ? x < y : g) + 1);
    show("three", add3(1, 2, 3));
    show("nested-call", id(id(4) + id(5)));
    fp = &id;
    show("pointer-call", (*fp)(42) + (*fp)(1));
    show("args-live", add3(id(1), x + id(2), gc));
    return 0;
}
