/*
 * Keeps many variables and stepping pointers live at once in loops and straight-line code, then
 * folds them into printed results, so one lost value changes the output.
 */
#include "print.h"

long data[8] = { 3, 1, 4, 1, 5, 9, 2, 6 };

busy(n)
long n;
{
    long a, b, c, d, e, f, g, h, i;

    a = b = c = d = e = f = g = h = 0;
    for (i = 0; i < n; i++) {
        a += i;
        b += a;
        c += b - a;
        d += c & 7;
        e += d | 1;
        f += e ^ 3;
        g += f >> 1;
        h += g - f + e - d + c - b + a;
    }
    return a + b + c + d + e + f + g + h;
}

walk(p, q, r, s, n)
long *p, *q, *r, *s;
long n;
{
    long t;

    t = 0;
    while (n--) {
        /* From main, s runs over data[3] to data[6], and t goes 1, 10, 19, 18. */
        t += *p++ + *q++;
        t -= *r++ - *s++;
    }
    return t;
}

copy(dst, src, n)
char *dst, *src;
long n;
{
    char *d, *s;

    d = dst;
    s = src;
    while (n-- > 0)
        *d++ = *s++;
}

main()
{
    char buf[16];
    long x, y, z, w, v, u;

    show("busy", busy(20));
    show("walk", walk(data, data + 1, data + 2, data + 3, 4));
    /* The count of 11 includes the terminating zero, which prints needs to stop. */
    copy(buf, "registers!", 11);
    prints(buf);
    putchar('\n');
    x = 1; y = 2; z = 3; w = 4; v = 5; u = 6;
    x += y; y += z; z += w; w += v; v += u; u += x;
    x += y; y += z; z += w; w += v; v += u; u += x;
    /* After both rounds the six hold 8, 12, 16, 20, 20 and 17, so this prints 93. */
    show("six", x + y + z + w + v + u);
    show("each", ((((x * 10 + y) * 10 + z) * 10 + w) % 1000) * 10 + v);
    return 0;
}
