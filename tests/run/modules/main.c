/*
 * Prints results from functions and globals defined in other modules; counter reaches 60.
 */
#include "print.h"

extern long counter;
extern char greeting[];

main()
{
    long i;

    for (i = 0; i < 4; i++)
        bump(i);
    show("counter", counter);
    show("square", square(12));
    prints(greeting);
    putchar('\n');
    show("stack", stack_demo());
    return 0;
}
