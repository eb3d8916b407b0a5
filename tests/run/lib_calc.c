/* A recursive-descent calculator over strings, with its error cases. */
#include "stdio.h"

char *pos;
/* 1 is a missing ')', 2 a missing operand, 3 a zero divisor and 4 leftover text; parsing goes on
   after the first three, so a later one can replace an earlier one. */
int err;

skip()
{
    while (*pos == ' ')
        pos++;
}

expr();

primary()
{
    int v, neg;
    skip();
    neg = 0;
    /* Each minus flips neg, with spaces allowed between them, so "-(-5) - -3" is 5 + 3 = 8. */
    while (*pos == '-') {
        neg = !neg;
        pos++;
        skip();
    }
    if (*pos == '(') {
        pos++;
        v = expr();
        skip();
        if (*pos != ')')
            err = 1;
        else
            pos++;
    } else if (*pos >= '0' && *pos <= '9') {
        v = 0;
        while (*pos >= '0' && *pos <= '9')
            v = v * 10 + (*pos++ - '0');
    } else {
        err = 2;
        v = 0;
    }
    return neg ? -v : v;
}

/* Folds from left to right, so "100 / 7 % 4" is 14 % 4 = 2; expr adds up whole terms, which makes
   these operators bind tighter than + and -. */
term()
{
    int v, r;
    char op;
    v = primary();
    for (;;) {
        skip();
        op = *pos;
        if (op != '*' && op != '/' && op != '%')
            break;
        pos++;
        r = primary();
        if (op == '*')
            v = v * r;
        else if (r == 0) {
            err = 3;
            v = 0;
        } else if (op == '/')
            v = v / r;
        else
            v = v % r;
    }
    return v;
}

expr()
{
    int v;
    v = term();
    for (;;) {
        skip();
        if (*pos == '+') {
            pos++;
            v += term();
        } else if (*pos == '-') {
            pos++;
            v -= term();
        } else
            return v;
    }
}

eval(s)
char *s;
{
    int v;
    pos = s;
    err = 0;
    v = expr();
    skip();
    /* "12 34" stops at the 3 without an error and gets 4, while "3 + x" also leaves text unread
       but keeps its 2. */
    if (*pos && !err)
        err = 4;
    if (err)
        printf("%-24s error %d\n", s, err);
    else
        printf("%-24s = %d\n", s, v);
    return v;
}

main()
{
    int t;
    t = 0;
    t += eval("1 + 2 * 3");
    t += eval("(1 + 2) * 3");
    t += eval("100 / 7 % 4");
    t += eval("-(-5) - -3");
    t += eval("2 * (3 + 4) * (5 - 1)");
    t += eval("17 % 5 * 3 - 8 / 3");
    t += eval("((((9))))");
    t += eval("-7 / 2");
    t += eval("-7 % 3");
    t += eval("1 / 0");
    t += eval("(1 + 2");
    t += eval("3 + x");
    t += eval("12 34");
    t += eval("300 * 100 / 50");
    printf("total %d\n", t);
    return t & 255;
}
