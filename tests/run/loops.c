/*
 * Runs the loop forms with continue, break and goto, printing for each a value that depends on
 * where control skips or leaves.
 */
#include "print.h"

main()
{
    long i, j, n, sum;

    sum = 0;
    for (i = 0; i < 10; i++) {
        if (i == 3)
            continue;
        if (i == 8)
            break;
        sum += i;
    }
    show("for", sum);
    sum = 0;
    i = 0;
    while (1) {
        i++;
        if (i > 100)
            break;
        if (i % 2)
            continue;
        sum += i;
    }
    show("while", sum);
    sum = 0;
    i = 0;
    do {
        i++;
        /* Here continue goes to the i < 5 test, so only 2 is left out: 1 + 3 + 4 + 5 = 13. */
        if (i == 2)
            continue;
        sum += i;
    } while (i < 5);
    show("do", sum);
    n = 0;
    for (i = 0; i < 5; i++)
        for (j = 0; j < 5; j++) {
            if (j > i)
                break;
            n++;
        }
    show("nested", n);
    i = 0;
    sum = 0;
again:
    sum += i;
    i++;
    if (i < 5)
        goto again;
    show("goto", sum);
    for (i = 0; ; i++)
        if (i * i > 50)
            break;
    show("forever", i);
    i = 10;
    /* The failing test still decrements, so i ends at -1. */
    while (i--)
        ;
    show("empty", i);
    i = 0;
    do
        i += 3;
    while (i < 10);
    show("dosingle", i);
    sum = 0;
    for (i = 0, j = 10; i < j; i++, j--)
        sum += j - i;
    show("comma", sum);
    goto skip;
    prints("not printed\n");
skip:
    prints("end\n");
    return 0;
}
