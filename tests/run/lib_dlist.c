/* A doubly linked list with a sentinel and an iterative binary tree: pointer walks such as (p = p->right)->right. */
#include "stdio.h"
#include "stdlib.h"

struct dn { int key; struct dn *prev, *next; };
struct bn { int key; struct bn *left, *right; };

/* The sentinel of a circular list: main must link it to itself before the first dinsert, and a
   walk ends when it comes back here. */
struct dn head;

dinsert(k)
int k;
{
    struct dn *p, *n;
    n = (struct dn *) malloc(sizeof(struct dn));
    n->key = k;
    p = &head;
    /* Testing for the sentinel first keeps its key out of the comparison; an equal key stops the
       walk, so a duplicate goes in front. */
    while (p->next != &head && p->next->key < k)
        p = p->next;
    n->next = p->next;
    n->prev = p;
    p->next->prev = n;
    p->next = n;
}

ddelete(k)
int k;
{
    struct dn *p;
    for (p = head.next; p != &head; p = p->next)
        if (p->key == k) {
            /* Both neighbours exist even for the first and last node, since the sentinel stands at
               either end. */
            p->prev->next = p->next;
            p->next->prev = p->prev;
            free(p);
            return 1;
        }
    return 0;
}

dprint()
{
    struct dn *p;
    int n;
    n = 0;
    for (p = head.next; p != &head; p = p->next) {
        printf("%d ", p->key);
        n++;
    }
    printf("| ");
    for (p = head.prev; p != &head; p = p->prev)
        printf("%d ", p->key);
    printf("(%d)\n", n);
}

struct bn *root;

binsert(k)
int k;
{
    struct bn *p, *n, **link;
    n = (struct bn *) malloc(sizeof(struct bn));
    n->key = k;
    n->left = n->right = 0;
    if ((p = root) == 0) {
        root = n;
        return 0;
    }
    for (;;) {
        /* Points to the parent's own field, so storing through it hangs the new node in the tree;
           equal keys go right. */
        link = k < p->key ? &p->left : &p->right;
        if (*link == 0) {
            *link = n;
            return 1;
        }
        p = *link;
    }
}

/* Counts the steps down from the root, or gives -1 if the key is missing: 60 is reached through 50
   and 70, so its depth is 2. */
bdepth(k)
int k;
{
    struct bn *p;
    int d;
    d = 0;
    p = root;
    while (p && p->key != k) {
        p = k < p->key ? p->left : p->right;
        d++;
    }
    return p ? d : -1;
}

bmin()
{
    struct bn *p;
    if ((p = root) == 0)
        return -1;
    while (p->left)
        p = p->left;
    return p->key;
}

bmax()
{
    struct bn *p;
    p = root;
    while ((p = p->right)->right)
        ;
    return p->key;
}

main()
{
    static int keys[] = { 50, 30, 70, 20, 40, 60, 80, 35, 45, 65, 10, 90, 55, 0 };
    int i;
    struct dn *p, *q;
    head.next = head.prev = &head;
    for (i = 0; keys[i] > 0; i++) {
        dinsert(keys[i]);
        binsert(keys[i]);
    }
    dprint();
    printf("del %d %d %d\n", ddelete(50), ddelete(10), ddelete(99));
    dprint();
    for (i = 0; i < 13; i += 2)
        printf("%d:%d ", keys[i], bdepth(keys[i]));
    /* ddelete changed just the list, so the tree still has 10 as its minimum and 90 as its
       maximum. */
    printf("miss %d min %d max %d\n", bdepth(33), bmin(), bmax());
    for (p = head.next; p != &head; p = q) {
        /* The link must be read before free, as p may not be used afterwards. */
        q = p->next;
        free(p);
    }
    return 0;
}
