/* Recursive functions of their first argument alone, whose first results
 * above the way out (and what they add to one global) are figured before
 * the program runs, and their near misses: a global read or stored, two
 * globals added to, a variable added, a second parameter read, another
 * function or a pointer called, a static function, an argument whose slot
 * holds more than the parameter reads. */
#include "print.h"

long g;

fib(n)
long n;
{
    if (n < 2)
        return n;
    return fib(n - 1) + fib(n - 2);
}

/* a char parameter kept in a saved register */
cfold(c)
char c;
{
    if (c < 1)
        return 0;
    return cfold(c - 1) + cfold(c - 2) + 1;
}

/* the recursion runs upwards */
up(n)
long n;
{
    if (n > 6)
        return n;
    return up(n + 1) - up(n + 2) + 3;
}

/* a short result and an unsigned test */
short wrap(n)
unsigned n;
{
    if (n < 2)
        return 30000;
    return wrap(n - 1) + wrap(n - 2);
}

/* reads a global: computed at run time */
withg(n)
long n;
{
    if (n < 1)
        return g;
    return withg(n - 1) + withg(n - 2);
}

/* adds to a global as well */
counts(n)
long n;
{
    g++;
    if (n < 2)
        return 1;
    return counts(n - 1) + counts(n - 2);
}

/* stores into a global: at run time */
stores(n)
long n;
{
    g = n;
    if (n < 2)
        return 1;
    return stores(n - 1) + stores(n - 2);
}

/* reads its second parameter */
two(n, k)
long n, k;
{
    if (n < 1)
        return k;
    return two(n - 1, k) + two(n - 2, k + 1);
}

long half(n)
long n;
{
    return n / 2;
}

/* calls another function */
other(n)
long n;
{
    if (n < 1)
        return 1;
    return other(n - 1) + half(n);
}

/* through a pointer */
int (*fp)();

viap(n)
long n;
{
    if (n < 1)
        return 2;
    return (*fp)(n - 1) + 1;
}

static sfib(n)
long n;
{
    if (n < 2)
        return n;
    return sfib(n - 1) + sfib(n - 2);
}

/* shifts and products the model does not follow */
shifts(n)
long n;
{
    if (n < 1)
        return 1;
    return (shifts(n - 1) << 1) + shifts(n - 2) * 3;
}

long moves;
short tally;

/* adds to one global; its other parameters only moved */
hanoi(n, from, to, via)
long n, from, to, via;
{
    if (n == 0)
        return;
    hanoi(n - 1, from, via, to);
    moves++;
    hanoi(n - 1, via, to, from);
}

/* a short global counted down, and a result */
tick(n)
long n;
{
    if (n < 1)
        return 1;
    tally -= 3;
    return tick(n - 1) + tick(n - 2);
}

/* two globals: at run time */
both(n)
long n;
{
    if (n < 1)
        return;
    moves++;
    tally++;
    both(n - 1);
    both(n - 2);
}

/* adds its argument: at run time */
addn(n)
long n;
{
    if (n < 1)
        return;
    moves += n;
    addn(n - 1);
    addn(n - 2);
}

/* constants pushed as the other arguments: no look-up (the flags are
 * not followed past the push at the label its calls enter) */
consts(n, a, b)
long n, a, b;
{
    if (n < 1)
        return 2;
    return consts(n - 1, 5, 6) + consts(n - 2, 7, 8);
}

main()
{
    long i;
    for (i = -2; i < 9; i++)
        show("fib", fib(i));
    show("fib16", fib(16));
    for (i = -1; i < 8; i++)
        show("cfold", cfold(i));
    show("cfold260", cfold(260));
    show("cfold-253", cfold(-253));
    for (i = -1; i < 9; i++)
        show("up", up(i));
    for (i = 0; i < 7; i++)
        show("wrap", wrap(i));
    show("wrap1", wrap(1));
    g = 4;
    for (i = 0; i < 6; i++)
        show("withg", withg(i));
    g = 0;
    show("counts", counts(6));
    show("g", g);
    show("stores", stores(6));
    show("g", g);
    show("two", two(5, 2));
    show("other", other(6));
    fp = &viap;
    show("viap", viap(5));
    show("sfib", sfib(9));
    show("shifts", shifts(6));
    for (i = 0; i < 8; i++) {
        moves = 0;
        hanoi(i, 1, 2, 3);
        show("hanoi", moves);
    }
    tally = 0;
    show("tick", tick(7));
    show("tally", tally);
    tally = 0;
    moves = 0;
    both(7);
    show("both", moves + tally);
    moves = 0;
    addn(7);
    show("addn", moves);
    for (i = -1; i < 7; i++)
        show("consts", consts(i, 1, 1));
    return 0;
}
