/* Benchmark shape: string functions over char arrays (length, copy,
 * compare, reverse, search). */
#include "print.h"

char buf[200];
char other[200];

slen(s)
char *s;
{
    /* Points to the terminating zero after the loop, so p - s leaves that zero out of the length. */
    char *p;

    p = s;
    while (*p)
        p++;
    return p - s;
}

scopy(d, s)
char *d, *s;
{
    while (*d++ = *s++)
        ;
}

scmp(a, b)
char *a, *b;
{
    while (*a && *a == *b) {
        a++;
        b++;
    }
    return *a - *b;
}

reverse(s)
char *s;
{
    int i, j;
    char c;

    /* An empty string gives j = -1, so the body does not run and nothing is written. */
    for (i = 0, j = slen(s) - 1; i < j; i++, j--) {
        c = s[i];
        s[i] = s[j];
        s[j] = c;
    }
}

count(s, c)
char *s;
int c;
{
    int n;

    n = 0;
    for (; *s; s++)
        if (*s == c)
            n++;
    return n;
}

main()
{
    int i, round;
    long sum;

    for (i = 0; i < 150; i++)
        buf[i] = 'a' + i % 23;
    buf[150] = 0;
    sum = 0;
    for (round = 0; round < 10; round++) {
        scopy(other, buf);
        reverse(other);
        /* The last letter is 'a' + 149 % 23 = 'l', so scmp stops at the first pair with 'a' - 'l'
           = -11, and each round adds 150 + 7 - 11 = 146. */
        sum += slen(other) + count(other, 'e') + scmp(buf, other);
        /* Restores the order of buf, so the next scmp gives 0. */
        reverse(other);
        sum += scmp(buf, other);
    }
    show("strings", sum);
    return 0;
}
