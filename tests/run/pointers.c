/*
 * Exercises pointer arithmetic, comparison and indirection on strings, long arrays and matrix
 * rows; main hands each result to show or prints the string built.
 */
#include "print.h"

char message[] = "pointer";
char gbuf[32];
long matrix[3][4];

slen(s)
char *s;
{
    char *p;

    p = s;
    while (*p)
        p++;
    return p - s;
}

scopy(d, s)
char *d, *s;
{
    /* The value tested is the char just copied, so the terminating zero is stored before the loop
       ends. */
    while (*d++ = *s++)
        ;
}

scmp(a, b)
char *a, *b;
{
    /* Testing *a alone is enough: if b ends first, the chars differ and the loop stops. */
    while (*a && *a == *b) {
        a++;
        b++;
    }
    return *a - *b;
}

sum(v, n)
long v[];
long n;
{
    long i, t;

    t = 0;
    for (i = 0; i < n; i++)
        t += v[i];
    return t;
}

swap(a, b)
long *a, *b;
{
    long t;

    t = *a;
    *a = *b;
    *b = t;
}

reverse(s)
char *s;
{
    char *e, t;

    e = s + slen(s) - 1;
    /* For "pointer" e starts at index 6; three swaps leave the middle n in place, giving
       "retniop". */
    while (s < e) {
        t = *s;
        *s++ = *e;
        *e-- = t;
    }
}

main()
{
    long a[10], i, j, x, y, *p, *q;
    char local[20], *s;
    long **pp;

    for (i = 0; i < 10; i++)
        a[i] = i * 3;
    show("sum", sum(a, 10));
    p = &a[2];
    q = &a[7];
    show("diff", q - p);
    show("index", p[3]);
    show("ptrcmp", p < q);
    x = 1; y = 2;
    swap(&x, &y);
    show("swap", x * 10 + y);
    show("slen", slen(message));
    scopy(gbuf, message);
    reverse(gbuf);
    prints(gbuf);
    putchar('\n');
    scopy(local, "local copy");
    prints(local);
    putchar('\n');
    show("scmp", scmp("abc", "abd") < 0);
    show("scmpeq", scmp(local, "local copy"));
    show("strindex", "hello"[1]);
    s = message + 3;
    show("charptr", *s);
    for (i = 0; i < 3; i++)
        for (j = 0; j < 4; j++)
            matrix[i][j] = i * 10 + j;
    show("matrix", matrix[2][3] + matrix[1][0]);
    p = matrix[1];
    show("row", p[2]);
    /* pp holds the address of p, so the increment through it moves p from matrix[1][0], 10, to
       matrix[1][1], 11. */
    pp = &p;
    show("ptrptr", **pp);
    (*pp)++;
    show("ptrptr2", *p);
    p = a;
    p = p + 4;
    show("arith", *p + *(p - 1));
    show("sizeofp", sizeof(long *));
    return 0;
}
