/*
 * Prints values built from macros, in code and in a loop, to show that each is replaced as plain
 * tokens.
 */
#include "print.h"
#include "defines.h"
#define GREETING "defined text"
#define NEG -
#define EMPTY

main()
{
    long i, n;

    n = 0;
    for (i = 0; i < LIMIT; i += STEP)
        n++;
    show("steps", n);
    show("twice", TWICE_LIMIT);
    /* Becomes 10 + 10 * 2, which is 30 and not 40. */
    show("expr", TWICE_LIMIT * 2);
    prints(GREETING);
    putchar('\n');
    show("neg", NEG 5);
    EMPTY show("empty", 1);
    return 0;
}
