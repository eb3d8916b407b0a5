/* Functions declared among the declarations of a body, in the manner of
   classic code: the declaration names the function defined later in the
   file and takes no place in the frame. (A second declaration of the same
   name in another body is error 5, as a second extern one is.) */
#include "print.h"

struct pair { int lo; int hi; };
struct pair limits;
int data[8] = { 5, 3, 8, 1, 9, 2, 7, 4 };

main()
{
    int k, partition();
    char *name();
    struct pair *bounds();
    extern int twice();
    int before, after;

    before = 11;
    after = 22;
    quick(0, 7);
    for (k = 0; k < 8; k++) {
        printn(data[k]);
        putchar(' ');
    }
    putchar('\n');
    prints(name());
    putchar('\n');
    printn(bounds(3, 9)->hi - bounds(3, 9)->lo);
    putchar('\n');
    printn(twice(21) + before + after);
    putchar('\n');
    k = partition(0, 0);
    printn(k);
    putchar('\n');
    return 0;
}

quick(lo, hi)
int lo, hi;
{
    int p;

    if (lo < hi) {
        p = partition(lo, hi);
        quick(lo, p - 1);
        quick(p + 1, hi);
    }
}

partition(lo, hi)
int lo, hi;
{
    int i, j, t, pivot;

    pivot = data[hi];
    i = lo;
    for (j = lo; j < hi; j++)
        if (data[j] < pivot) {
            t = data[i]; data[i] = data[j]; data[j] = t;
            i++;
        }
    t = data[i]; data[i] = data[hi]; data[hi] = t;
    return i;
}

char *name()
{
    return "local declarations";
}

struct pair *bounds(lo, hi)
int lo, hi;
{
    limits.lo = lo;
    limits.hi = hi;
    return &limits;
}

twice(n)
int n;
{
    return n + n;
}
