/* Insertion, Shell and quick sort over one array, binary search and a pointer-walking sum. */
#include "stdio.h"

/* Checks three sorting methods against each other on the same pseudo-random numbers, then uses the
   sorted result for binary search and a sum. Array a holds the insertion sort's result as the
   reference, while b is refilled before each of the other two sorts. */
int a[40], b[40];
int seed;

rnd()
{
    /* The remainder lies in 0..1020, so fill stores values from -500 to 520; the first is 599 -
       500 = 99. */
    seed = (seed * 75 + 74) % 1021;
    return seed;
}

fill(v, n)
int v[];
int n;
{
    int i;
    /* Restarting the sequence gives a and b equal contents, without which comparing them would
       mean nothing. */
    seed = 7;
    for (i = 0; i < n; i++)
        v[i] = rnd() - 500;
}

show(name, v, n)
char *name;
int *v;
int n;
{
    int i;
    printf("%s:", name);
    for (i = 0; i < n; i++)
        printf(" %d", v[i]);
    printf("\n");
}

insertion(v, n)
int v[], n;
{
    int i, j, t;
    for (i = 1; i < n; i++) {
        t = v[i];
        for (j = i - 1; j >= 0 && v[j] > t; j--)
            v[j + 1] = v[j];
        v[j + 1] = t;
    }
}

shellsort(v, n)
int v[], n;
{
    int gap, i, j, temp;
    /* For 37 elements the gaps are 18, 9, 4, 2 and 1; the last pass is a plain insertion sort and
       completes the order. */
    for (gap = n / 2; gap > 0; gap /= 2)
        for (i = gap; i < n; i++)
            for (j = i - gap; j >= 0 && v[j] > v[j + gap]; j -= gap) {
                temp = v[j];
                v[j] = v[j + gap];
                v[j + gap] = temp;
            }
}

swap(v, i, j)
int v[], i, j;
{
    int temp;
    temp = v[i];
    v[i] = v[j];
    v[j] = temp;
}

qsort1(v, left, right)
int v[], left, right;
{
    int i, last;
    if (left >= right)
        return;
    swap(v, left, (left + right) / 2);
    last = left;
    /* Throughout, elements left + 1 to last are below the pivot at left, and those from last + 1
       to i - 1 are not. */
    for (i = left + 1; i <= right; i++)
        if (v[i] < v[left])
            swap(v, ++last, i);
    /* The pivot reaches its final place and is left out of both calls, so each range shrinks. */
    swap(v, left, last);
    qsort1(v, left, last - 1);
    qsort1(v, last + 1, right);
}

bsearch1(x, v, n)
int x, v[], n;
{
    int low, high, mid;
    low = 0;
    high = n - 1;
    while (low <= high) {
        mid = (low + high) / 2;
        if (x < v[mid])
            high = mid - 1;
        else if (x > v[mid])
            low = mid + 1;
        else
            return mid;
    }
    return -1;
}

sorted(v, n)
int *v, n;
{
    int i;
    for (i = 1; i < n; i++)
        if (v[i - 1] > v[i])
            return 0;
    return 1;
}

main()
{
    int i, n, hits, *p;

    n = 37;
    fill(a, n);
    show("orig", a, n);
    insertion(a, n);
    show("ins", a, n);
    fill(b, n);
    shellsort(b, n);
    for (i = 0; i < n; i++)
        if (a[i] != b[i])
            printf("shell differs at %d\n", i);
    fill(b, n);
    qsort1(b, 0, n - 1);
    printf("quick sorted %d\n", sorted(b, n));
    hits = 0;
    for (i = -500; i < 530; i += 3)
        if (bsearch1(i, b, n) >= 0)
            hits++;
    printf("hits %d\n", hits);
    for (i = 0; i < n; i += 5)
        printf("find %d -> %d\n", b[i], bsearch1(b[i], b, n));
    printf("find 9999 -> %d\n", bsearch1(9999, b, n));
    p = b;
    n = 0;
    /* n now holds the sum, so the length is written as 37 from here on. */
    while (p < &b[37])
        n += *p++;
    printf("sum %d\n", n);
    return sorted(a, 37) + sorted(b, 37);
}
