/*
 * Prints narrow results reached by different kinds of return expression, with inputs chosen mostly
 * outside the return type's range so that the conversion changes the number.
 */
#include "print.h"

/* The value of a char or short function is what its type holds, sign-
   extended for the caller: constants, parameters, sums, conditionals,
   calls and values through pointers, with old-style definitions too. */

long big;
char bytes[3];

/* Only the low byte is kept: 300 - 256 = 44. */
char c_const() { return 300; }
char c_neg() { return -129; }
char c_ff() { return 255; }
char c_small() { return -5; }
short s_const() { return 70000; }
short s_neg() { return 40000; }
long l_const() { return 70000; }

char c_param(x)
int x;
{
    return x;
}

short s_sum(x)
long x;
{
    return x + 1;
}

char c_byte(p)
char *p;
{
    return *p;
}

char c_choose(x)
long x;
{
    /* The conditional itself is a long and is narrowed only on return: 200 becomes -56, and 383
       becomes 127. */
    return x > 0 ? x : 200;
}

char c_call(x)
long x;
{
    /* Neither operand fits a char, but 70000 - 69900 = 100 does, so the sum must be formed at full
       width first. */
    return l_const() + x;
}

short s_assign(x)
long x;
{
    /* For x = 20000 big keeps the whole 60000, while the returned short wraps to -5536. */
    return big = x * 3;
}

static char c_static(x)
long x;
{
    return x;
}

char c_loop(n)
long n;
{
    long i, sum;

    sum = 0;
    for (i = 0; i < n; i++)
        sum += 50;
    if (n > 100)
        return 1;
    /* Six rounds make 300, returned as 44. */
    return sum;
}

short s_char(c)
char c;
{
    return c;
}

main()
{
    long r;

    bytes[1] = 200;

    show("c_const", c_const());
    show("c_neg", c_neg());
    show("c_ff", c_ff());
    show("c_small", c_small());
    show("s_const", s_const());
    show("s_neg", s_neg());
    show("l_const", l_const());
    show("c_param", c_param(300));
    show("c_param2", c_param(-200));
    show("s_sum", s_sum(32767));
    show("s_sum2", s_sum(65535));
    show("c_byte", c_byte(bytes + 1));
    show("c_choose", c_choose(0));
    show("c_choose2", c_choose(383));
    show("c_call", c_call(-69900));
    show("s_assign", s_assign(20000));
    show("big", big);
    show("c_static", c_static(1000));
    show("c_loop", c_loop(6));
    show("c_loop2", c_loop(101));
    show("s_char", s_char(-7));
    /* c_param(128) yields -128, so r is 44000 - 128 = 43872. */
    r = c_const() * 1000 + c_param(128);
    show("mixed", r);
    show("compare", c_ff() < 0);
    return 0;
}
