/* A linked list from malloc: build, reverse, insertion sort through a pointer to pointer, merge sort. */
#include "stdio.h"
#include "stdlib.h"

struct node {
    int key;
    /* Room for 11 characters and the terminating zero; mk copies the whole name here. */
    char name[12];
    struct node *next;
};

struct node *head;

struct node *mk(key, name, next)
int key;
char *name;
struct node *next;
{
    struct node *p;
    char *d;
    p = (struct node *) malloc(sizeof(struct node));
    p->key = key;
    d = p->name;
    while (*d++ = *name++)
        ;
    p->next = next;
    return p;
}

struct node *insert_sorted(list, n)
struct node *list, *n;
{
    struct node **pp;
    /* Starts at the parameter itself, so an insertion at the front changes list and the new first
       node is returned. */
    pp = &list;
    /* Stops at an equal key, so n goes ahead of its equals and isort turns their order round. */
    while (*pp && (*pp)->key < n->key)
        pp = &(*pp)->next;
    n->next = *pp;
    *pp = n;
    return list;
}

struct node *isort(list)
struct node *list;
{
    struct node *out, *nx;
    out = 0;
    while (list) {
        /* Saved first because insert_sorted overwrites the next field of the node it moves. */
        nx = list->next;
        out = insert_sorted(out, list);
        list = nx;
    }
    return out;
}

struct node *reverse(list)
struct node *list;
{
    struct node *prev, *nx;
    prev = 0;
    while (list != 0) {
        nx = list->next;
        list->next = prev;
        prev = list;
        list = nx;
    }
    return prev;
}

struct node *merge(a, b)
struct node *a, *b;
{
    struct node dummy, *t;
    /* t stays on the last node of the result; starting from dummy spares a special case for the
       first one. */
    t = &dummy;
    while (a && b) {
        /* Taking a on a tie keeps equal keys in order, so msort leaves bob=7 ahead of fay=7. */
        if (a->key <= b->key) {
            t->next = a;
            a = a->next;
        } else {
            t->next = b;
            b = b->next;
        }
        t = t->next;
    }
    t->next = a ? a : b;
    return dummy.next;
}

struct node *msort(list)
struct node *list;
{
    struct node *slow, *fast, *second;
    if (list == 0 || list->next == 0)
        return list;
    slow = list;
    /* Starting one node ahead splits two nodes into one and one; starting at list would leave
       second empty and the recursion would not end. */
    fast = list->next;
    while (fast && fast->next) {
        slow = slow->next;
        fast = fast->next->next;
    }
    second = slow->next;
    /* Cuts the list in two, so each half ends in a null pointer before it is sorted. */
    slow->next = 0;
    return merge(msort(list), msort(second));
}

print(tag, l)
char *tag;
struct node *l;
{
    printf("%s:", tag);
    for (; l; l = l->next)
        printf(" %s=%d", l->name, l->key);
    printf("\n");
}

length(l)
struct node *l;
{
    return l ? 1 + length(l->next) : 0;
}

main()
{
    static char *names[] = { "ann", "bob", "cy", "dot", "eve", "fay", "gus", "hal", "ivy", "jo", 0 };
    int keys[10];
    int i;
    struct node *l;

    keys[0] = 42; keys[1] = 7; keys[2] = 19; keys[3] = -3; keys[4] = 88;
    keys[5] = 7; keys[6] = 0; keys[7] = 100; keys[8] = -50; keys[9] = 19;
    head = 0;
    /* mk links each node in front, so the list is built with jo first, and reverse brings ann back
       to the front. */
    for (i = 0; names[i]; i++)
        head = mk(keys[i], names[i], head);
    print("built", head);
    head = reverse(head);
    print("rev", head);
    l = isort(head);
    print("isort", l);
    l = reverse(l);
    print("down", l);
    l = msort(l);
    print("msort", l);
    printf("len %d\n", length(l));
    while (l) {
        /* head is free for use here, as l has held the list since isort; it keeps the next node
           across the free. */
        head = l->next;
        free(l);
        l = head;
    }
    return 0;
}
