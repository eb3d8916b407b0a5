/* The debugging dump (PASS68_DUMP=trees,code): every kind of statement,
   a call, a string, a post-increment and a register variable. */
int g;
char *msg = "hi";
f(a, b) int a; char *b; {
    int i;
    for (i = 0; i < a; i++) g += b[i] * 4;
    while (a > 0) { a--; if (a == 2) continue; if (a == 5) break; }
    do a = a + 1; while (a < 3);
    switch (a) { case 1: g = 1; break; default: g = f(a - 1, b); }
    if (a > 3) return g; else goto out;
out:
    return 0;
}
