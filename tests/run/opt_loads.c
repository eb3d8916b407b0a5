/* Loops that load the element their pointer steps past first and test the
 * next one last; with -O the test is the next turn's load: chars, shorts
 * and longs, a loop that calls a function and one that does not, the loop's
 * first test taken in too; the near misses: the pointer or the loaded
 * value read after the loop, a test of another pointer. */
#include "print.h"

short shorts[8] = { 3, 4, 5, 300, 7, 0, 9, 9 };
long longs[6] = { 100000, 2, 7, 70000, 0, 5 };
char word[] = "loads";

long sum;

note(c)
int c;
{
    sum = sum * 3 + c;
}

/* Chars through a call (the print loop's shape). */
spell(s)
char *s;
{
    while (*s)
        note(*s++);
}

/* Shorts and longs summed, no call. */
long shortsum(p)
short *p;
{
    long s;

    s = 0;
    while (*p)
        s += *p++;
    return s;
}

long longsum(p)
long *p;
{
    long s;

    s = 1;
    while (*p)
        s = s * 2 + *p++;
    return s;
}

/* Near miss: the pointer is read after the loop. */
long length(s)
char *s;
{
    char *t;

    t = s;
    while (*s)
        sum += *s++;
    return s - t;
}

/* Near miss: the value loaded last is read after the loop. */
long lastbyte(s)
char *s;
{
    int c;

    c = 0;
    while (*s)
        c = *s++;
    return c;
}

/* Near miss: the test reads another pointer. */
long pairs(s, t)
char *s, *t;
{
    long n;

    n = 0;
    while (*t) {
        n += *s++;
        t++;
    }
    return n;
}

main()
{
    shorts[1] = -4;
    shorts[4] = -7;
    longs[1] = -2;
    sum = 0;
    spell(word);
    show("spell", sum);
    spell("");
    show("empty", sum);
    show("shorts", shortsum(shorts));
    show("shorts3", shortsum(shorts + 3));
    show("shorts5", shortsum(shorts + 5));
    show("longs", longsum(longs));
    show("longs4", longsum(longs + 4));
    sum = 0;
    show("length", length(word));
    show("sum", sum);
    show("length0", length(""));
    show("lastbyte", lastbyte(word));
    show("lastbyte0", lastbyte(""));
    show("pairs", pairs(word, "abc"));
    return 0;
}
