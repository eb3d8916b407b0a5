/* What this compiler does on purpose where C would differ. */
#include "print.h"

long arr[4] = { 10, 20, 30, 40 };
long *third = &arr + 8;          /* the offset counts bytes: arr[2] */
struct tail { long l; char c; }; /* no padding at the end: 5 bytes */
char ca, cb;                     /* in memory: arithmetic in bytes */
unsigned uv;

charreg()
{
    char small;

    small = 1000;                /* held in a data register: keeps 32 bits */
    return small;
}

main()
{
    long a, b, big, neg;
    char c, *p, *q;

    a = 70000;
    b = 3;
    show("mul16", a * b);        /* muls uses the low words: 4464 * 3 */
    big = 100000;
    b = 70000;
    show("div16", big / b);      /* divs divides by the low word 4464 */
    neg = -7;
    show("shrdiv", neg / 2);     /* a shift: rounds toward minus infinity */
    show("andmod", neg % 4);     /* a mask */
    a = 300;
    show("cast", (char)a);       /* casts convert nothing */
    p = &c;                      /* &c points to an int */
    q = &c + 1;                  /* scaled by the size of an int */
    show("addrchar", q - p);
    show("charreg", charreg());
    show("sizeofvar", sizeof(c)); /* read as a declarator of an int */
    show("tailsize", sizeof(struct tail));
    show("init", *third);
    uv = 0x80000000;
    show("ushr", (uv >> 31) == 1);   /* arithmetic: all ones, not 1 */
    uv = 0xfffffffe;
    a = 1;
    show("mixcmp", a < uv);          /* the left operand decides: signed */
    uv = 0;
    show("ucmptype", ((uv < 1) - 2) > 0); /* the comparison is unsigned */
    show("unottype", (!uv - 2) > 0);
    ca = 100;
    cb = 100;
    show("charadd", ca + cb > 50);   /* the byte sum is -56 */
    return 0;
}
