/*
 * Runs chained, compound and pointer assignments on long, char and short objects and shows the
 * stored values. The steps build on one another: a, c, s, g and p carry the value left by the line
 * before, so reordering or dropping one changes later results.
 */
#include "print.h"

long g;
char gc;
short gs;
long garr[4];

main()
{
    long a, b, *p;
    char c, *cp;
    short s;
    char buf[4];

    a = b = 10;
    show("chain", a + b);
    a += 5;   show("add", a);
    a -= 7;   show("sub", a);
    a *= 3;   show("mul", a);
    a /= 4;   show("div", a);
    a %= 4;   show("mod", a);
    a = 6;
    a <<= 3;  show("shl", a);
    a >>= 2;  show("shr", a);
    a &= 5;   show("and", a);
    a |= 24;  show("or", a);
    /* The inner assignment yields 3, so b becomes 7 and the next line shows 307. */
    b = (a = 3) + 4;
    show("value", a * 100 + b);
    c = 100;
    c += 27;  show("cadd", c);
    c = 10;
    c *= 5;   show("cmul", c);
    c -= 60;  show("csub", c);
    c <<= 2;  show("cshl", c);
    s = 1000;
    s += 2000; show("sadd", s);
    s *= 3;   show("smul", s);
    /* s was 1000 + 2000, times 3, so 9000 / 7 leaves 1285 and the remainder step 85. */
    s /= 7;   show("sdiv", s);
    s %= 100; show("smod", s);
    g = 50;
    g += 25;  show("gadd", g);
    g -= 100; show("gsub", g);
    g *= -2;  show("gmul", g);
    gc = 65;
    gc |= 32; show("gcor", gc);
    gc &= 0x0f; show("gcand", gc);
    gs = -1;
    gs &= 255; show("gsand", gs);
    p = garr;
    *p = 7;
    p[1] = 8;
    *(p + 2) = 9;
    garr[3] = garr[0] + garr[1] + garr[2];
    show("arr", garr[3]);
    p += 2;
    show("ptradd", *p);
    /* p is back at garr[1], so the add through it turns 8 into 108. */
    p -= 1;
    show("ptrsub", *p);
    *p += 100;
    show("deref", garr[1]);
    cp = buf;
    *cp = 'x';
    cp[1] = 'y';
    buf[2] = 'z';
    buf[3] = 0;
    prints(buf);
    putchar('\n');


    c = -2;
    a = c;
    show("widen", a);
    s = -3;
    a = s;
    show("swiden", a);
    a = 0;
    show("zero", a);
    return 0;
}
