/* The heap: malloc, free, realloc, calloc and sbrk, over the program break
   that the system moves on request (brk).

   Every block begins with a header of 8 bytes: its whole size, a multiple
   of 4, and, while it is free, the next free block. The free blocks form
   one list in address order; free merges a block with free neighbours.
   malloc takes the first free block that is large enough, splitting off
   what is left when that is worth a block of its own, and grows the heap
   by at least 8 KB at a time. */
struct mblock {
    unsigned size;
    struct mblock *next;
};

#define HEADER 8
#define ENOMEM 12

extern int errno;
#define GROWTH 8192

static struct mblock *free_list;
static char *heap_end;

/* sbrk(n): moves the end of the heap by n bytes; the old end, or -1 (as a
   pointer) when the system refuses. */
char *sbrk(n)
int n;
{
    char *old, *want;

    if (heap_end == 0)
        heap_end = _brk(0);
    old = heap_end;
    want = old + n;
    if ((n > 0 && want < old) || (n < 0 && want > old))
        return -1;
    if (_brk(want) != want)
        return -1;
    heap_end = want;
    return old;
}

/* Puts a block into the free list at its address, merged with the free
   blocks right before and after it. */
static int release(b)
struct mblock *b;
{
    struct mblock *prev, *p;

    prev = 0;
    p = free_list;
    while (p != 0 && p < b) {
        prev = p;
        p = p->next;
    }
    if (p != 0 && (char *) b + b->size == p) {
        b->size += p->size;
        b->next = p->next;
    } else
        b->next = p;
    if (prev != 0 && (char *) prev + prev->size == b) {
        prev->size += b->size;
        prev->next = b->next;
    } else if (prev != 0)
        prev->next = b;
    else
        free_list = b;
}

char *malloc(n)
unsigned n;
{
    struct mblock *prev, *b, *rest;
    unsigned need, grow;
    char *p;

    /* Beyond 2 GB no heap can hold the block (and the size would wrap). */
    if (n > 0x7ffffff0) {
        errno = ENOMEM;
        return 0;
    }
    need = (n + HEADER + 3) & ~3;
    for (;;) {
        prev = 0;
        for (b = free_list; b != 0; b = b->next) {
            if (b->size >= need) {
                if (b->size - need >= 16) {
                    rest = (char *) b + need;
                    rest->size = b->size - need;
                    rest->next = b->next;
                    b->size = need;
                    b->next = rest;
                }
                if (prev != 0)
                    prev->next = b->next;
                else
                    free_list = b->next;
                return (char *) b + HEADER;
            }
            prev = b;
        }
        grow = need > GROWTH ? need : GROWTH;
        p = sbrk(grow);
        if (p == -1) {
            grow = need;
            p = sbrk(grow);
            if (p == -1) {
                errno = ENOMEM;
                return 0;
            }
        }
        b = p;
        b->size = grow;
        release(b);
    }
}

/* free(p): gives back a block from malloc, calloc or realloc; free(0)
   does nothing. */
free(p)
char *p;
{
    if (p != 0)
        release(p - HEADER);
}

/* realloc(p, n): a block of n bytes holding the first bytes of p's block
   (p itself when it is large enough); realloc(0, n) is malloc(n), and
   realloc(p, 0) frees p and returns 0. When no memory is left it returns
   0 and p stays as it was. */
char *realloc(p, n)
char *p;
unsigned n;
{
    struct mblock *b;
    unsigned have, i;
    char *q;

    if (p == 0)
        return malloc(n);
    if (n == 0) {
        free(p);
        return 0;
    }
    b = p - HEADER;
    have = b->size - HEADER;
    if (have >= n)
        return p;
    q = malloc(n);
    if (q == 0)
        return 0;
    for (i = 0; i < have; i++)
        q[i] = p[i];
    free(p);
    return q;
}

/* calloc(n, size): a block for n objects of size bytes, filled with 0; 0
   when the product does not fit in 32 bits or no memory is left. */
char *calloc(n, size)
unsigned n, size;
{
    unsigned total, i;
    char *p;

    if (size != 0 && n > udiv32(0xffffffff, size)) {
        errno = ENOMEM;
        return 0;
    }
    total = mul32(n, size);
    p = malloc(total);
    if (p == 0)
        return 0;
    for (i = 0; i < total; i++)
        p[i] = 0;
    return p;
}
