/* A linked list of words: insertion in order, then printing and freeing. */
struct word {
    char *text;
    struct word *next;
};

struct word cells[16];
int used;

compare(a, b)
char *a, *b;
{
    while (*a && *a == *b) {
        a++;
        b++;
    }
    /* A word that is a prefix of the other stops at its 0 byte and sorts first. */
    return *a - *b;
}

struct word *insert(list, text)
struct word *list;
char *text;
{
    struct word *cell, **link;

    cell = &cells[used++];
    cell->text = text;
    /* link addresses the pointer to be changed, so the head needs no special case; there only the
       parameter changes, so callers must store the result. */
    link = &list;
    /* An equal word stops the walk, so a duplicate goes before the earlier one. */
    while (*link && compare((*link)->text, text) < 0)
        link = &(*link)->next;
    cell->next = *link;
    *link = cell;
    return list;
}

print(list)
struct word *list;
{
    char *s;

    for (; list; list = list->next) {
        for (s = list->text; *s; s++)
            putchar(*s);
        putchar(list->next ? ' ' : '\n');
    }
}

main()
{
    struct word *list;

    list = 0;
    list = insert(list, "pear");
    list = insert(list, "apple");
    list = insert(list, "plum");
    list = insert(list, "fig");
    list = insert(list, "cherry");
    print(list);
    return 0;
}
