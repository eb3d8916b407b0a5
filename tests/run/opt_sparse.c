/* Switches searched by compares with -O (values too few or too spread for a
 * table of labels): a chain of compares, the chain split at its middle
 * value when it is longer, negative and extreme values, a switch without a
 * default or without cases, a char selector, a selector changed in a case,
 * and a dense switch beside them that keeps its table. */
#include "print.h"

/* Twelve values, split twice: the selectors below, between and above them
 * and each one (the negative ones written in hexadecimal). */
long spread(v)
long v;
{
    switch (v) {
    case 0xfffe7960: return 1;  /* -100000 */
    case 0xfffffed4: return 2;  /* -300 */
    case 0xffffffff: return 3;
    case 0: return 4;
    case 7: return 5;
    case 64: return 6;
    case 1000: return 7;
    case 4096: return 8;
    case 30000: return 9;
    case 70000: return 10;
    case 0x7fffffff: return 11;
    case 0x80000000: return 12;
    }
    return -1;
}

long probes[32] = {
    0xfffe795f, 0xfffe7960, 0xfffe7961, 0xfffffed3, 0xfffffed4, 0xfffffed5,
    0xfffffffe, 0xffffffff, 0, 1, 6, 7, 8, 63, 64, 65, 999, 1000, 1001, 4095,
    4096, 4097, 29999, 30000, 30001, 69999, 70000, 70001, 2147483646, 2147483647,
    0x80000000, 0x80000001 };

/* Five values (one split), bodies falling into each other, a default in the
 * middle of the cases. */
long falls(v)
int v;
{
    long s;

    s = 0;
    switch (v * 10) {
    case 10: s += 1;
    case 50: s += 5;
        break;
    default: s = 99;
    case 300: s += 300;
    case 0xffffffec: s -= 20;  /* -20 */
        break;
    case 1000: s = v;
    }
    return s;
}

/* Two values and no default; no case at all; one case only. */
long few(c, k)
char c;
int k;
{
    long r;

    r = k;
    switch (c) {
    case 'a': r += 1; break;
    case 'z': r += 26; break;
    }
    switch (k) {
    default: r *= 2;
    }
    switch (k) {
    }
    switch (k + 1) {
    case 3: r = -r;
    }
    return r;
}

/* The selector's variable written in a case, read after the switch; a
 * dense switch beside the sparse one. */
long changed(n)
long n;
{
    long t;

    t = 0;
    switch (n) {
    case 5: n = 100; break;
    case 500: n += 1;
    case 50000: t = n; break;
    }
    switch (n) {
    case 1: t += 10; break;
    case 2: t += 20; break;
    case 3: t += 30; break;
    case 4: t += 40; break;
    case 100: t += 1000; break;
    }
    return t + n;
}

main()
{
    int i;
    long sum;

    sum = 0;
    for (i = 0; i < 32; i++) {
        printn(spread(probes[i]));
        putchar(' ');
        sum += spread(probes[i]);
    }
    putchar('\n');
    show("spread", sum);
    for (i = -3; i < 7; i++)
        show("falls", falls(i));
    show("falls30", falls(30));
    show("falls100", falls(100));
    show("falls101", falls(101));
    show("fewa", few('a', 1));
    show("fewz", few('z', 2));
    show("fewy", few('y', 3));
    show("fewA", few('A', 4));
    for (i = 0; i < 8; i++)
        show("changed", changed(i));
    show("changed500", changed(500));
    show("changed50000", changed(50000));
    show("changed50001", changed(50001));
    show("changed100", changed(100));
    return 0;
}
