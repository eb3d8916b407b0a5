/* Globals and functions named like 68000 registers, defined here and used
   from main.c: every reference must reach the symbol, not the register. */
int d0, a7, sp, fp, pc, sr, ccr, usp, cc, D1;
int a0[3];
char *d1 = "regs";
int *a1 = &d0;
int *a6 = &sp;

a2(x)
int x;
{
    return x + sp;
}

d7(x)
int x;
{
    sr = sr + x;
    return a2(x) + sr;
}
