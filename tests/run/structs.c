/*
 * Exercises structure members, arrays of structures, linked lists and a union. new_node takes list
 * nodes from the static pool, using used as the next free index; length, total and reverse then
 * follow the next pointers to a null end. main builds one list, reverses it in place and prints
 * values along the way.
 */
#include "print.h"

struct point {
    long x;
    long y;
};

struct node {
    long value;
    struct node *next;
};

struct mixed {
    char tag;
    short count;
    long total;
    char name[6];
    struct point where;
};

union word {
    long l;
    short s[2];
    char b[4];
};

struct node pool[10];
long used;
struct mixed gm;

/* Slots are never given back, so at most ten calls fit in pool; main makes five. */
struct node *new_node(v, next)
long v;
struct node *next;
{
    struct node *n;

    n = &pool[used];
    used++;
    n->value = v;
    n->next = next;
    return n;
}

length(list)
struct node *list;
{
    long n;

    n = 0;
    while (list) {
        n++;
        list = list->next;
    }
    return n;
}

total(list)
struct node *list;
{
    long t;

    for (t = 0; list; list = list->next)
        t += list->value;
    return t;
}

struct node *reverse(list)
struct node *list;
{
    struct node *r, *next;

    r = 0;
    while (list) {
        /* The successor must be saved before the link is overwritten, or the rest of the list
           would be lost. */
        next = list->next;
        list->next = r;
        r = list;
        list = next;
    }
    return r;
}

setpoint(p, x, y)
struct point *p;
long x, y;
{
    p->x = x;
    p->y = y;
}

main()
{
    struct point a, pts[3];
    struct node *list, *n;
    union word w;
    long i;

    setpoint(&a, 3, 4);
    show("point", a.x * 10 + a.y);
    for (i = 0; i < 3; i++)
        setpoint(&pts[i], i, i * i);
    show("array", pts[2].y + pts[1].x);
    list = 0;
    /* Each node goes in front, so the list reads 55, 44, 33, 22, 11 and totals 165. */
    for (i = 1; i <= 5; i++)
        list = new_node(i * 11, list);
    show("length", length(list));
    show("total", total(list));
    show("first", list->value);
    list = reverse(list);
    show("reversed", list->value);
    n = list->next->next;
    show("third", n->value);
    gm.tag = 'm';
    gm.count = 300;
    gm.total = 70000;
    gm.name[0] = 'o';
    gm.name[1] = 'k';
    gm.name[2] = 0;
    gm.where.x = 5;
    gm.where.y = 6;
    show("tag", gm.tag);
    show("count", gm.count);
    show("mtotal", gm.total);
    prints(gm.name);
    putchar('\n');
    show("where", gm.where.x + gm.where.y);
    /* On the big-endian 68000 the high half comes first: s[0] is 0x1234, b[0] is 0x12, and
       clearing b[3] leaves 0x12345600. */
    w.l = 0x12345678;
    showx("hi", w.s[0]);
    showx("lo", w.s[1]);
    show("byte", w.b[0]);
    w.b[3] = 0;
    showx("word", w.l);
    show("sizeof", sizeof(struct point));
    return 0;
}
