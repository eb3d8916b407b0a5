/*
 * Stores distinct values through the external names, then prints results that depend on them.
 */
#include "print.h"

extern int d0, a7, sp, fp, pc, sr, ccr, usp, cc, D1;
extern int a0[3];
extern char *d1;
extern int *a1, *a6;
extern d7();

main()
{
    int (*f)();
    d0 = 1; a7 = 2; sp = 3; fp = 4; pc = 5;
    sr = 6; ccr = 7; usp = 8; cc = 9; D1 = 10;
    a0[0] = 11; a0[2] = a0[0] + d0;
    *a1 = *a1 + 100;
    prints(d1); putchar('\n');
    /* a1 points to d0, so d0 is 101 here and the sum is 155, not 55. */
    printn(d0 + a7 + sp + fp + pc + sr + ccr + usp + cc + D1); putchar('\n');
    printn(a0[2]); putchar('\n');
    printn(a6 == &sp); putchar('\n');
    printn(a2(40)); putchar('\n');
    f = &d7;
    /* d7 first raises sr from 6 to 8, then returns 2 + 3 + 8 = 13. */
    printn((*f)(2)); putchar('\n');
    printn(sr); putchar('\n');
    return 0;
}
