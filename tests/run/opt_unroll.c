/* Loops of a known small count under -O: run out in full where the count
 * and the body are small, the counter set to a constant before the loop
 * and stepped only at its end; and the near misses (a counter changed in
 * the body, a way out or in other than the test, a start not known, too
 * many turns). Every result is printed, with and without -O, and by GCC. */
#include "print.h"

struct node { long v; struct node *next; };

long grid[3][4];
long row[20];
struct node nodes[5];
long calls;

long note(v)
long v;
{
    calls += v;
    return v + 1;
}

/* Counts up, down and by other steps; the counter read after the loop. */
steps()
{
    long i, s;

    s = 0;
    for (i = 0; i < 6; i++)
        row[i] = i * 7;
    show("up", row[0] + row[3] + row[5] + i);
    for (i = 5; i >= 0; i--)
        row[i] += i;
    show("down", row[1] + row[4] + i);
    for (i = 1; i <= 9; i += 3)
        s += i * i;
    show("by3", s + i);
    for (i = 20; i > 2; i -= 6)
        s = s * 2 + i;
    show("down6", s + i);
    for (i = 0; i != 8; i += 2)
        row[i] = -i;
    show("ne", row[0] + row[2] + row[6] + i);
    i = 9;
    do
        s += i;
    while (++i < 3);
    show("once", s + i);
    for (i = 0; i < 1; i++)
        row[i] = 100;
    show("one", row[0] + i);
}

/* Copies of a body with labels of its own (a choice, a continue), nested
 * loops, and a call in the body. */
shapes()
{
    long i, j, s;

    for (i = 0; i < 5; i++) {
        nodes[i].v = i * 3;
        nodes[i].next = i < 4 ? &nodes[i + 1] : 0;
    }
    s = 0;
    for (i = 0; i < 5; i++)
        s += nodes[i].next ? nodes[i].next->v : 50;
    show("nodes", s);
    for (i = 0; i < 3; i++)
        for (j = 0; j < 4; j++)
            grid[i][j] = i * 10 + j;
    show("grid", grid[2][3] + grid[1][0] + grid[0][2]);
    s = 0;
    for (i = 0; i < 7; i++) {
        if (i == 2 || i == 5)
            continue;
        s += i;
    }
    show("continue", s);
    calls = 0;
    for (i = 0; i < 4; i++)
        s += note(i);
    show("call", s * 100 + calls);
}

/* Near misses: they keep their loop and give the same results. */
long misses(n)
long n;
{
    long i, s;

    s = 0;
    for (i = 0; i < 6; i++) {
        s += i;
        if (s > 5)
            i++;
    }
    show("changed", s + i);
    s = 0;
    for (i = 0; i < 6; i++) {
        if (row[i] < 0)
            break;
        s += i;
    }
    show("break", s + i);
    s = 0;
    for (i = n; i < 6; i++)
        s += i;
    show("start", s + i);
    s = 0;
    for (i = 0; i < 17; i++)
        s += i;
    show("many", s + i);
    s = 0;
    i = 3;
    if (n > 1)
        goto inside;
    for (i = 0; i < 5; i++) {
        s += 1;
inside:
        s += 10;
    }
    show("goto", s + i);
    s = 0;
    for (i = 0; i < 12; i++) {
        row[i] = (row[i] & 255) * 3 + i;
        row[i + 1] = row[i] - 2 + (row[i + 2] & 15) * 5;
        s = (s & 4095) + row[i] + (row[i + 3] & 7) + (s >> 2);
    }
    show("big", s);
    return s;
}

main()
{
    long n;

    steps();
    shapes();
    for (n = 0; n < 3; n += 2)
        misses(n);
    return 0;
}
