/* The value of an assignment to a register variable whose right side is
   read through that same register (p = p->next, i = link[i]): the value is
   what was stored, not the source read again through the changed register. */
#include "print.h"

struct node { long v; struct node *next; };
struct node nodes[5];
long link[6];
long *cells[4];
char hops[8];

count(p)
struct node *p;
{
    long n;
    n = 0;
    while ((p = p->next) != 0)
        n++;
    return n;
}

count_bare(p)
struct node *p;
{
    long n;
    n = 0;
    while (p = p->next)
        n++;
    return n;
}

chain(i)
long i;
{
    long n;
    n = 0;
    while ((i = link[i]) != 0)
        n++;
    return n;
}

hop(t, i)
char *t;
long i;
{
    long n;
    n = 0;
    while ((i = t[i]) != 0)
        n += t[i] + t[n & 7] + t[1] + t[2];
    return n;
}

same(p)
struct node *p;
{
    struct node *q;
    q = (p = p->next);
    return q == p;
}

deref(pp)
long **pp;
{
    long *p, n;
    p = *pp;
    n = 0;
    if (p = (long *) *p)
        n = *p;
    return n;
}

main()
{
    long i, x;

    for (i = 0; i < 5; i++) {
        nodes[i].v = i * 3;
        nodes[i].next = i < 4 ? &nodes[i + 1] : 0;
    }
    show("count", count(nodes));
    show("bare", count_bare(nodes));
    show("last", count(&nodes[4]));
    link[0] = 3; link[3] = 5; link[5] = 1; link[1] = 0;
    show("chain", chain(0));
    hops[0] = 3; hops[3] = 5; hops[5] = 1;
    show("hop", hop(hops, 0));
    show("same", same(nodes));
    x = 77;
    cells[0] = (long *) &cells[1];
    cells[1] = &x;
    show("deref", deref(cells));
    return 0;
}
