/* qsort(base, n, size, compare): sorts n objects of size bytes in place,
   in the order of compare(a, b), called by address with the addresses of
   two objects (below, equal to or above 0); a heap sort, so a sorted or
   reversed input costs no more than any other. */
static int swap(a, b, size)
char *a, *b;
int size;
{
    int c;

    while (size-- > 0) {
        c = *a;
        *a++ = *b;
        *b++ = c;
    }
}

/* Moves the object at root down the heap of n objects. */
static int sift(base, root, n, size, compare)
char *base;
int root, n, size, (*compare)();
{
    int child;
    char *r, *c;

    for (;;) {
        child = root + root + 1;
        if (child >= n)
            return;
        c = base + mul32(child, size);
        if (child + 1 < n && (*compare)(c, c + size) < 0) {
            child++;
            c += size;
        }
        r = base + mul32(root, size);
        if ((*compare)(r, c) >= 0)
            return;
        swap(r, c, size);
        root = child;
    }
}

qsort(base, n, size, compare)
char *base;
int n, size, (*compare)();
{
    int i;

    if (n < 2 || size <= 0)
        return;
    for (i = (n >> 1) - 1; i >= 0; i--)
        sift(base, i, n, size, compare);
    for (i = n - 1; i > 0; i--) {
        swap(base, base + mul32(i, size), size);
        sift(base, 0, i, size, compare);
    }
}
