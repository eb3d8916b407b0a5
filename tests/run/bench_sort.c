/* Benchmark shape: insertion sort and shell sort over int arrays. */
#include "print.h"

int data[300];
int work[300];
long seed;

/* The mask keeps values within 0 to 32767; seed 7 first gives 7721 + 12345 = 20066. */
next()
{
    seed = (seed * 1103 + 12345) & 32767;
    return seed;
}

insertion(a, n)
int *a;
int n;
{
    int i, j, v;

    for (i = 1; i < n; i++) {
        v = a[i];
        j = i - 1;
        /* Testing j first keeps a[-1] from being read; the strict > leaves equal values in order. */
        while (j >= 0 && a[j] > v) {
            a[j + 1] = a[j];
            j--;
        }
        a[j + 1] = v;
    }
}

shell(a, n)
int a[];
int n;
{
    int gap, i, j, t;

    /* For 300 elements the gaps are 150, 75, 37, 18, 9, 4, 2, 1; the last pass completes the
       order. */
    for (gap = n / 2; gap > 0; gap = gap / 2)
        for (i = gap; i < n; i++)
            for (j = i - gap; j >= 0 && a[j] > a[j + gap]; j -= gap) {
                t = a[j];
                a[j] = a[j + gap];
                a[j + gap] = t;
            }
}

/* Returns -1 at the first descending pair, otherwise the sum of every seventh element, so two
   correct sorts of the same data agree. */
check(a, n)
int *a;
int n;
{
    int i;
    long sum;

    sum = 0;
    for (i = 1; i < n; i++)
        if (a[i - 1] > a[i])
            return -1;
    for (i = 0; i < n; i += 7)
        sum += a[i];
    return sum;
}

main()
{
    int i;

    seed = 7;
    for (i = 0; i < 300; i++)
        data[i] = work[i] = next();
    insertion(data, 300);
    show("insertion", check(data, 300));
    shell(work, 300);
    show("shell", check(work, 300));
    return 0;
}
