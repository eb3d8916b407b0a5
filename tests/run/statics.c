/*
 * Checks initialized, partly initialized and zeroed static storage by printing values read back
 * from it. Static locals in counter and seq carry state between calls, so the results depend on
 * how often main has already called them.
 */
#include "print.h"

char c1 = 'A';
/* 65534 does not fit a signed 16-bit short and reads back as -2. */
short s1 = 65534;
long l1 = 123456;
char str[10] = "abc";
/* The fourth element has no initializer and is zero, so the sum printed is 6. */
short shorts[4] = { 1, 2, 3 };
long longs[3] = { 10, 20, 30 };
char *names[3] = { "zero", "one", "two" };
long *lp = &longs;
struct pair { char a; long b; } pr = { 'p', 77 };
struct pair prs[2] = { { 'q', 1 }, { 'r', 2 } };
static long hidden = 5;
enum color { RED, GREEN, BLUE } col = BLUE;
long table[2][3] = { { 1, 2, 3 }, { 4, 5, 6 } };
long zeroed[5];

counter()
{
    static long count;

    count++;
    return count;
}

static helper(x)
long x;
{
    return x + hidden;
}

seq()
{
    /* The initializer applies once, not per call; the old value is returned, so the second call
       yields 101. */
    static long next = 100;

    return next++;
}

main()
{
    long i;

    show("c1", c1);
    show("s1", s1);
    show("l1", l1);
    prints(str);
    putchar('\n');
    show("str3", str[3]);
    show("shorts", shorts[0] + shorts[1] + shorts[2] + shorts[3]);
    show("longs", longs[0] + longs[2]);
    for (i = 0; i < 3; i++) {
        prints(names[i]);
        putchar(' ');
    }
    putchar('\n');
    show("lp", *lp + lp[1]);
    show("pair", pr.a + pr.b);
    show("pairs", prs[1].a + prs[0].b);
    show("hidden", helper(1));
    show("enum", col);
    show("green", GREEN);
    show("table", table[1][2] + table[0][1]);
    show("zeroed", zeroed[4]);
    counter();
    counter();
    show("counter", counter());
    seq();
    show("seq", seq());
    return 0;
}
