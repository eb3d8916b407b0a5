/* Shapes of the -O rules on register parts and call arguments, and their
 * near misses: an extension nobody reads and one a wider reader needs
 * (a long add, a compare, an index, an argument, a value returned, a
 * read on the next turn of a loop); a narrow load copied into a register
 * variable; the argument slots of a call in a loop reserved around it,
 * and the loops where that must not happen; small constants pushed. */
#include "print.h"

char text[40];
short shorts[8];
long table[300];
long sink;

/* The char only moves back to memory as a byte: no extension is read. */
swapends(s, n)
char *s;
int n;
{
    int i, j;
    char c;

    for (i = 0, j = n - 1; i < j; i++, j--) {
        c = s[i];
        s[i] = s[j];
        s[j] = c;
    }
}

/* The same with shorts. */
swapshorts(p, n)
short *p;
int n;
{
    int i;
    short h;

    for (i = 0; i + 1 < n; i += 2) {
        h = p[i];
        p[i] = p[i + 1];
        p[i + 1] = h;
    }
}

/* Near misses: the char is read wide by an add, a compare, an index. */
long widereaders(s, n)
char *s;
int n;
{
    int i;
    char c;
    long total;

    total = 0;
    for (i = 0; i < n; i++) {
        c = s[i];
        total += c;
        if (c == -5)
            total += 1000;
        total += table[c + 100];
    }
    return total;
}

/* The char is read wide on the next turn, before it is loaded again. */
long nextturn(s, n)
char *s;
int n;
{
    int i;
    char c;
    long total;

    c = 0;
    total = 0;
    for (i = 0; i < n; i++) {
        total = total % 10007 * 3 + c;
        c = s[i];
        s[i] = c;
    }
    return total + c;
}

/* The char's value is the function's: d0 keeps all 32 bits. */
char lastchar(s)
char *s;
{
    char c;

    c = 0;
    while (*s) {
        c = *s;
        s++;
    }
    return c;
}

/* The flags of the extension are read by the test. */
int negatives(s, n)
char *s;
int n;
{
    int i, k;

    k = 0;
    for (i = 0; i < n; i++)
        if (s[i] < 0)
            k++;
    return k;
}

/* A char argument (pushed as a long) and a short stored as a byte. */
showchar(c)
int c;
{
    sink += c;
}

passchars(s, n)
char *s;
int n;
{
    int i;
    char c;
    short h;

    for (i = 0; i < n; i++) {
        c = s[i];
        showchar(c);
        h = shorts[i & 7];
        s[i] = h;
    }
}

/* A callee that changes its parameter: the slot is filled anew each turn. */
bump(n)
long n;
{
    n = n * 2;
    sink += n;
    return n;
}

add2(a, b)
long a, b;
{
    sink += a - b;
}

/* Loops with one call: every turn, on some turns, two arguments. */
callloops(n)
int n;
{
    int i;

    for (i = 0; i < n; i++)
        bump(i);
    for (i = 0; i < n; i++)
        if (i & 1)
            bump(i + 100);
    i = n;
    do
        add2(i, 3);
    while (--i > 0);
}

/* Near misses: two calls, a nested call, a break out of the loop, a
 * continue to a test outside the body, a value kept across the call. */
long nearloops(n)
int n;
{
    int i;
    long s;

    s = 0;
    for (i = 0; i < n; i++) {
        bump(i);
        add2(i, i);
    }
    for (i = 0; i < n; i++)
        bump(bump(i));
    for (i = 0; i < n; i++) {
        if (bump(i) > 10)
            break;
        s++;
    }
    i = 0;
    while (i < n) {
        i++;
        if (i == 2)
            continue;
        bump(i);
    }
    for (i = 0; i < n; i++)
        s += table[i] + bump(i);
    return s;
}

/* Recursion inside a loop. */
long walk(depth)
int depth;
{
    int i;
    long s;

    s = depth;
    for (i = 0; i < depth; i++)
        s += walk(depth - 1);
    return s;
}

/* Arguments computed in their slots: a difference, a negation, a
 * complement, a sum, an and, an or, an eor and a difference after it; in a
 * loop; a product (no op on memory) as the near miss. */
long onstack(n, k)
long n, k;
{
    long s;
    int i;

    s = bump(n - 1);
    s += bump(-n);
    s += bump(~k);
    add2(n + k, n & 6);
    add2(n | 8, (n ^ k) - 3);
    for (i = 0; i < 4; i++)
        s += bump(i + k);
    return s + bump(n * 3);
}

/* A multiply or divide by a long in memory reads its low word there: an
 * element, a global, through a pointer; a divisor kept for later. */
long gl[4];

long products(p, k)
long *p;
int k;
{
    long s, d;

    s = p[1] * gl[2];
    s += gl[k] / p[0];
    s += p[2] % gl[3];
    s += *p * k;
    d = gl[1];
    s += s / d + d;
    return s;
}

/* Loaded values compared with constants where they lie; a sum (computed
 * first) and a value used again as near misses. */
int compares(p, k)
long *p;
int k;
{
    int n;
    long t;

    n = 0;
    if (p[k] == 5)
        n++;
    if (gl[1] > 6)
        n += 2;
    if (*p < -100)
        n += 4;
    if (p[1] + 1 == 8)
        n += 8;
    if ((t = p[3]) != 5)
        n += t;
    return n;
}

/* Constants pushed: pea for a word, a long move outside it, and zero. */
constants()
{
    add2(5, -3);
    add2(32767, -32768);
    add2(32768, -32769);
    add2(0, 1);
    add2(70000, -1);
}

main()
{
    int i;

    for (i = 0; i < 26; i++)
        text[i] = 'a' + i;
    text[26] = -7;
    text[27] = -5;
    text[28] = 0;
    for (i = 0; i < 8; i++)
        shorts[i] = i * 1000 - 3000;
    for (i = 0; i < 300; i++)
        table[i] = i * 7 - 50;
    swapends(text, 28);
    prints(text + 2);
    putchar('\n');
    swapshorts(shorts, 8);
    for (i = 0; i < 8; i++)
        show("short", shorts[i]);
    show("wide", widereaders(text, 28));
    show("next", nextturn(text, 28));
    show("last", lastchar(text));
    show("neg", negatives(text, 28));
    passchars(text, 6);
    show("sink", sink);
    callloops(9);
    show("sink", sink);
    show("near", nearloops(8));
    show("sink", sink);
    show("walk", walk(4));
    show("stack", onstack(7, 12));
    gl[0] = 3;
    gl[1] = 7;
    gl[2] = -11;
    gl[3] = 5;
    show("prod", products(gl, 2));
    show("cmp", compares(gl, 3));
    constants();
    show("sink", sink);
    return 0;
}
