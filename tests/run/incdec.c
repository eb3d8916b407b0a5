/*
 * Steps longs, a short, chars and pointers up and down, in prefix and postfix form, and prints
 * both the value of the step and what the variable holds afterwards.
 */
#include "print.h"

long arr[5];
long gi;

main()
{
    long i, j, *p;
    char c, *s;
    short h;

    i = 5;
    j = i++;
    show("post", j * 10 + i);
    j = i--;
    show("postdec", j * 10 + i);
    j = ++i;
    show("pre", j * 10 + i);
    j = --i;
    show("predec", j * 10 + i);
    i++;
    ++i;
    show("stmt", i);
    i--;
    --i;
    show("stmtdec", i);
    for (i = 0; i < 5; i++)
        arr[i] = i * i;
    p = arr;
    show("pp0", *p++);
    show("pp1", *p++);
    /* p stands at arr[2] here; it moves first, so this reads arr[3], which is 9. */
    show("pp2", *++p);
    /* Reads the same 9 and then steps back, so pp4 shows 4. */
    show("pp3", *p--);
    show("pp4", *p);
    s = "abc";
    c = *s++;
    show("sc", c);
    show("s", *s);
    h = 7;
    h++;
    show("h", h++);
    show("h2", h);
    gi = 41;
    show("gi", gi++);
    show("gi2", ++gi);
    c = 'a';
    c++;
    show("c", c);
    j = 0;
    for (i = 10; i > 0; i--)
        j++;
    show("loop", j);
    i = 3;
    j = i++ + i++;
    show("twice", i);
    return 0;
}
