/* A global array's address that a loop forms on every turn (the address
 * registers taken by arrays used more often), formed once before the loop
 * with -O: a store of each element, an access on some turns only, an
 * inner loop; the near misses: a call in the loop (which changes a0 and
 * a1), one address register for two or three arrays in one loop. */
#include "print.h"

long table[40];
long other[40];
short halves[40];
int calls;
long wa[8], wb[8], wc[8], wd[8];

int noted(v)
int v;
{
    calls++;
    return v;
}

/* Four arrays read often keep a2-a5; the loops after them form the
 * addresses of the others in a0 and a1. */
long crowded(n)
int n;
{
    int i, j;
    long s;

    s = 0;
    for (j = 0; j < 3; j++)
        for (i = 0; i < 8; i++) {
            wa[i] = wb[i] + wc[i] + wd[i] + j;
            s += wa[i] + wa[i] - wb[i] + wc[i] - wd[i];
            wb[i] = wa[i] + wc[i] + wd[i] - s;
            wc[i] = wd[i] + wa[i] - wb[i];
            wd[i] = wc[i] - wa[i];
        }
    show("crowd", s);
    for (i = 0; i < n; i++)
        table[i] = i * 7 - 50;
    for (i = 0; i < n; i++)
        if (i & 1)
            s += table[i];
    show("odd", s);
    for (i = 0; i < n; i++)
        for (j = 0; j < 4; j++)
            s += table[i + j] - j;
    show("nested", s);
    for (i = 0; i < n; i++) {
        other[i] = table[i] + i;
        s += other[i] - table[i + 1] + halves[i];
    }
    show("two", s);
    for (i = 0; i < n; i++)
        s += table[noted(i)];
    show("called", s);
    for (i = 0; i < n; i++)
        if (i & 1)
            s += table[i * 2];
        else
            s -= other[i * 3 / 4];
    return s;
}

main()
{
    int i;

    for (i = 0; i < 40; i++)
        halves[i] = i * 3 - 20;
    for (i = 0; i < 8; i++) {
        wb[i] = i * 5;
        wc[i] = 7 - i;
        wd[i] = i * i;
    }
    show("crowded", crowded(13));
    show("table12", table[12]);
    show("other7", other[7]);
    show("calls", calls);
    show("crowded0", crowded(0));
    return 0;
}
