/* Benchmark shape: a linked list built, sorted by insertion, walked. */
#include "print.h"

struct node {
    int key;
    struct node *next;
};

struct node pool[400];
int used;

/* Keeps keys ascending and puts a new key in front of equal ones. The head may change, so the
   caller must store the returned pointer. */
struct node *insert(head, key)
struct node *head;
int key;
{
    struct node *n, *p;

    /* Nodes are never given back, so pool serves 400 insertions in total. */
    n = &pool[used++];
    n->key = key;
    if (!head || head->key >= key) {
        n->next = head;
        return n;
    }
    p = head;
    while (p->next && p->next->key < key)
        p = p->next;
    n->next = p->next;
    p->next = n;
    return head;
}

/* Weights cycle through 0, 1, 2, 3 by position, so the sum depends on the order of the keys. */
long total(head)
struct node *head;
{
    long sum;
    int i;

    sum = 0;
    i = 0;
    for (; head; head = head->next)
        sum += (i++ & 3) * head->key;
    return sum;
}

main()
{
    struct node *head;
    int i, k;

    head = 0;
    k = 17;
    for (i = 0; i < 400; i++) {
        k = (k * 75 + 74) & 1023;
        head = insert(head, k);
    }
    show("total", total(head));
    show("first", head->key);
    return 0;
}
