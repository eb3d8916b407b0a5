/*
 * Covers switch dispatch: shared labels, a default in the middle, fall-through, nesting and bodies
 * without cases. classify and fall return a value per input, while main tests switches inside a
 * loop and on a char.
 */
#include "print.h"

classify(n)
long n;
{
    switch (n) {
    case 1:
        return 10;
    case 2:
    case 3:
        return 23;
    default:
        return -1;
    case 4:
        return 40;
    case 100:
        return 100;
    }
}

fall(n)
long n;
{
    long r;

    r = 0;
    switch (n) {
    /* Without breaks, 0 collects 1 + 10 + 100 = 111 and 1 collects 110; 4 matches nothing and
       stays 0. */
    case 0:
        r += 1;
    case 1:
        r += 10;
    case 2:
        r += 100;
        break;
    case 3:
        r = 3;
    }
    return r;
}

main()
{
    long i, sum, odd;
    char c;

    for (i = 0; i < 6; i++)
        show("classify", classify(i));
    show("c100", classify(100));
    show("cneg", classify(-5));
    for (i = 0; i < 5; i++)
        show("fall", fall(i));
    sum = 0;
    odd = 0;
    for (i = 0; i < 10; i++) {
        switch (i % 3) {
        case 0:
            /* Continues the for loop, skipping the 1000 below; six other passes add it, so sum
               ends at 6012. */
            continue;
        case 1:
            sum += i;
            break;
        default:
            odd++;
        }
        sum += 1000;
    }
    show("loop", sum);
    show("odd", odd);
    c = 'b';
    switch (c) {
    case 'a':
        prints("a\n");
        break;
    case 'b':
        prints("b\n");
        break;
    }
    switch (i) {
    }
    switch (7) {
    default:
        prints("only default\n");
    }
    /* i is 10 after the loop, so "one" is skipped; the inner break leaves only the inner switch
       and "outer" still prints. */
    switch (i) {
    case 1:
        prints("one\n");
    case 10:
        switch (i - 9) {
        case 1:
            prints("inner\n");
            break;
        }
        prints("outer\n");
    }
    return 0;
}
