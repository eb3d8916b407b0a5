/*
 * Evaluates arithmetic, bitwise, shift and comparison operators and passes each result with a
 * label to show or showx. The signed part works on fixed values of a, b and c, then u and v repeat
 * the comparisons unsigned, and short and char operands come last.
 */
#include "print.h"

long g1, g2;
unsigned ug;

main()
{
    long a, b, c;
    unsigned u, v;
    short s;
    char ch;

    a = 1234; b = -567; c = 89;
    show("add", a + b);
    show("sub", a - b - c);
    show("mul", a * c);
    show("mulneg", b * c);
    show("div", a / c);
    show("divneg", b / c);
    show("mod", a % c);
    show("modneg", b % c);
    show("neg", -a);
    show("compl", ~a);
    show("and", a & 255);
    show("or", a | 65536);
    show("xor", a ^ 4095);
    show("shl", a << 5);
    show("shr", a >> 3);
    /* c & 7 is 89 & 7 = 1, so this shifts by one and gives 617. */
    show("shrvar", a >> (c & 7));
    show("prec", a + b * 2 - c / 3);
    show("paren", (a + b) * (c - 80));
    show("big", 100000 + 200000);
    show("const", 7 * 6 + 100 / 4 - 3);
    show("lt", a < b);
    show("gt", a > b);
    show("le", c <= 89);
    show("ge", b >= 0);
    show("eq", a == 1234);
    show("ne", a != 1234);
    show("not", !a);
    show("notnot", !!c);
    /* Above the largest signed 32-bit value, so a signed compare would make u < v true. */
    u = 4000000000;
    v = 3;
    showx("u", u);
    show("ult", u < v);
    show("ugt", u > v);
    show("uge", u >= 4000000000);
    show("ule", v <= u);
    showx("uadd", u + v);
    showx("usub", v - u);
    show("udiv", 60000 / v);
    show("umod", 60001 % v);
    g1 = 40000; g2 = 25;
    show("globals", g1 + g2);
    show("gmul", g2 * 1000);
    ug = 7;
    show("umul", ug * 9000);
    s = -300;
    ch = -5;
    show("short", s * 2);
    show("char", ch * 3);
    show("mixed", s + ch + a);
    show("charneg", -ch);
    ch = 100;
    /* The sum is formed as int, giving 200, beyond a signed char's range. */
    show("charadd", ch + ch);
    return 0;
}
