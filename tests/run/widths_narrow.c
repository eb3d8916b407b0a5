/* Values used wider than the width they were computed or stored in, and
   addresses kept long: pointer differences and right shifts in byte and
   word contexts, the value of an assignment to a narrower object, and ?:
   tested or compared as a whole. Narrow results go to globals, since a
   register variable keeps all 32 bits. */
#include "print.h"

int ia[8];
int ib[8];
char cb[16];
long la[8];
int *p;
char *q;
long gx;
long gl;
short gs;
short gt;
char gc;
char gd;

/* Pointer differences: the subtraction of two addresses, and the shift
   that divides it, work on longs whatever width uses the result. */
ptrdiff_short()
{
    p = &ia[3];
    gs = 2;
    gs *= (p - ia) & 15;
    show("mul-assign-diff", gs);
}

ptrdiff_shift()
{
    gx = 64;
    p = &ib[3];
    show("shift-by-diff", gx >> (p - ib));
}

ptrdiff_char()
{
    q = &cb[7];
    gs = q - cb;
    show("char-ptr-diff", gs);
}

/* An address stored in a short or char keeps its low part; the difference
   of two such parts is that of the addresses. */
address_stores()
{
    gs = &ia[3];
    gt = &ia[0];
    gs = gs - gt;
    show("short-address", gs);
    gc = &cb[5];
    gd = cb;
    gc = gc - gd;
    show("char-address", gc);
    gs = 255;
    gt = gs & (gl = (long)la);
    gt = gt - (gs & (long)&la[0]);
    show("address-assign-in-word", gt);
}

/* A right shift brings bits from above the stored width down into it. */
narrow_shifts()
{
    gx = 0x12345;
    gs = gx >> 8;
    show("short-shr", gs);
    gc = gx >> 12;
    show("char-shr", gc);
    gx = -65536;
    gs = gx >> 16;
    show("short-shr-neg", gs);
}

/* The value of an assignment is what the target holds afterwards. */
assign_values()
{
    gx = 0x12345;
    gl = gc = gx;
    show("assign-chain", gl);
    show("assign-value", gs = 70000);
    gs = 100;
    show("mul-assign-value", gs *= 1000);
    gc = 100;
    gl = (gc *= 3);
    show("char-mul-assign-value", gl);
    gc = -128;
    gl = (gc /= -1);
    show("char-div-assign-value", gl);
    /* A long assigned and used as a word: its low word is not at its
       address. */
    gs = 255;
    gx = 0x000f00f3;
    gt = gs & (gl = gx);
    show("long-assign-in-word", gt);
    gl = 0x00ff00ff;
    gt = gs & (gl &= gx);
    show("long-and-assign-in-word", gt);
    gl = 0x00010001;
    gt = gs & (gl += 2);
    show("long-add-assign-in-word", gt);
    gl = 0x00010001;
    gc = 127 & (gl <<= 1);
    show("long-shift-assign-in-byte", gc);
}

/* ?: is tested and compared in a width that holds both arms. */
conditionals()
{
    int z;

    z = 1; la[7] = 65536;
    show("cond-test", (z ? la[7] : 3) ? 1 : 2);
    show("cond-compare", (z ? la[7] : 3) == 65536);
    show("cond-or", ((z ? la[7] : 3) | 0) ? 1 : 2);
}

main()
{
    ptrdiff_short();
    ptrdiff_shift();
    ptrdiff_char();
    address_stores();
    narrow_shifts();
    assign_values();
    conditionals();
    return 0;
}
