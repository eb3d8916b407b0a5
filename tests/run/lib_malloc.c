/* The heap: many blocks filled and checked, freed in a mixed order and
   taken again, grown by realloc with their contents, calloc's zeros, and
   the failures C programs rely on (0 for a request no heap can hold,
   free(0) doing nothing). Requests that fail only in 32 bits are in
   sem_lib. */
#include "stdio.h"
#include "stdlib.h"
#include "string.h"

#define BLOCKS 200

char *blocks[BLOCKS];

size_of(i)
int i;
{
    return 1 + (i & 7) * 13 + (i & 48) * 40;
}

fill(i)
int i;
{
    int j, n;

    n = size_of(i);
    for (j = 0; j < n; j++)
        blocks[i][j] = i + j;
}

intact(i)
int i;
{
    int j, n;

    n = size_of(i);
    for (j = 0; j < n; j++)
        if ((blocks[i][j] & 255) != ((i + j) & 255))
            return 0;
    return 1;
}

check_all(label)
char *label;
{
    int i, bad;

    bad = 0;
    for (i = 0; i < BLOCKS; i++)
        if (blocks[i] != 0 && !intact(i))
            bad++;
    printf("%s: %d damaged\n", label, bad);
}

main()
{
    int i, n, zeros, round;
    char *p, *q;

    for (i = 0; i < BLOCKS; i++) {
        blocks[i] = malloc(size_of(i));
        if (blocks[i] == 0) {
            printf("malloc %d failed\n", i);
            return 1;
        }
        fill(i);
    }
    check_all("allocated");
    for (round = 0; round < 3; round++) {
        for (i = round; i < BLOCKS; i += 3) {
            free(blocks[i]);
            blocks[i] = 0;
        }
        check_all("freed a third");
        for (i = round; i < BLOCKS; i += 3) {
            blocks[i] = malloc(size_of(i));
            fill(i);
        }
        check_all("taken again");
    }
    for (i = 0; i < BLOCKS; i += 2) {
        free(blocks[i]);
        blocks[i] = 0;
    }
    check_all("every other freed");

    p = malloc(10);
    strcpy(p, "realloc");
    for (n = 16; n <= 40000; n *= 5) {
        p = realloc(p, n);
        if (p == 0)
            break;
        p[n - 1] = 'z';
        printf("realloc %d: %s %c\n", n, p, p[n - 1]);
    }
    p = realloc(p, 4);
    printf("realloc smaller: %c%c%c%c\n", p[0], p[1], p[2], p[3]);
    q = realloc(0, 8);
    strcpy(q, "from 0");
    printf("realloc(0, 8): %s\n", q);
    free(p);
    free(q);

    p = calloc(1000, 4);
    zeros = 0;
    for (i = 0; i < 4000; i++)
        zeros += p[i] == 0;
    printf("calloc: %d zeros\n", zeros);
    free(p);
    p = calloc(0, 10);
    free(p);

    free(0);
    printf("free(0): nothing\n");
    printf("malloc(-1): %d\n", malloc(-1) == 0);
    printf("calloc overflow: %d %d\n", calloc(-1, 2) == 0, calloc(-2, -2) == 0);
    printf("calloc too large: %d\n", calloc(1, -16) == 0);
    p = malloc(100);
    printf("still working: %d\n", p != 0);
    check_all("at the end");
    return 0;
}
