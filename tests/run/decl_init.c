/* Initialized and reserved file-level data of every form the declaration
   parser accepts, read back at run time. */
#include "print.h"

char c = 'A';
short sh = 65534;  /* no minus sign in initializers: the word 0xfffe */
int i = 100000;
long l = 0x7fffffff;
char pad1;
long after_pad = 77;
/* The text and its terminating zero take 6 of the 10 bytes and the rest are zero, so str[9] reads
   0. */
char str[10] = "hello";
char bare[] = "bare";
/* The third element has no initializer and is 0, so main shows 1 * 100 + 2 * 10 + 0 = 120. */
short sa[3] = {1, 2};
/* The short second row leaves its last two elements 0, so the loop in main shows 1, 2, 3, 4, 0, 0. */
int m[2][3] = {{1, 2, 3}, {4}};
/* In a 16-bit short 65533 reads back as -3; the b and s of p2 are 0. */
struct pt { char a; long b; short s; } p1 = {7, 70000, 65533}, p2 = {9};
struct pt pts[2] = {{1, 2, 3}, {4, 5, 6}};
/* With its terminating zero "ab" fills tail exactly. */
struct outer { short k; struct pt in; char tail[3]; } o = {11, {12, 13, 14}, "ab"};
int *ip = &i;
char *msg = "message";
static int st = 42;
int *stp = &st;
enum color { RED, GREEN, BLUE } col = BLUE;
char *names[3] = {"red", "green", "blue"};
char nl = '\n';
int zero[4];
/* Must come before fp, whose initializer takes the address of f ahead of its definition. */
int f();
int (*fp)() = &f;

f(x)
{
    return x * 3;
}

main()
{
    int k;
    static int calls = 5;

    show("c", c);
    show("sh", sh);
    show("i", i);
    show("l", l);
    show("pad1", pad1);
    show("after_pad", after_pad);
    prints(str); putchar('\n');
    show("str[9]", str[9]);
    prints(bare); putchar('\n');
    show("sa", sa[0] * 100 + sa[1] * 10 + sa[2]);
    for (k = 0; k < 6; k++)
        show("m", m[k / 3][k % 3]);
    show("p1.a", p1.a);
    show("p1.b", p1.b);
    show("p1.s", p1.s);
    show("p2.a", p2.a);
    show("p2.b", p2.b);
    show("p2.s", p2.s);
    show("pts[1].b", pts[1].b);
    show("pts[1].s", pts[1].s);
    show("o.k", o.k);
    show("o.in.b", o.in.b);
    show("o.in.s", o.in.s);
    prints(o.tail); putchar('\n');
    show("*ip", *ip);
    prints(msg); putchar('\n');
    show("*stp", *stp);
    show("col", col);
    for (k = 0; k < 3; k++) {
        prints(names[k]);
        putchar(nl);
    }
    show("zero", zero[0] + zero[1] + zero[2] + zero[3]);
    show("fp", (*fp)(14));
    show("calls", calls);
    return 0;
}
