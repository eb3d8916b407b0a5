/* The heap until the address space of the 32-bit process is spent: blocks
   of 1 MB are taken until malloc returns 0 (about 2 GB under qemu-m68k),
   a small block is still to be had from what is left, and once all are
   freed the merged free blocks hold one block of 100 MB. */
#include "stdio.h"
#include "stdlib.h"

#define MAX_BLOCKS 5000

char *blocks[MAX_BLOCKS];

main()
{
    int n, i;
    char *small, *big;

    for (n = 0; n < MAX_BLOCKS; n++) {
        blocks[n] = malloc(1048576);
        if (blocks[n] == 0)
            break;
        blocks[n][0] = n;
        blocks[n][1048575] = n;
    }
    printf("malloc returned 0 after more than 1000 blocks of 1 MB: %d\n", n > 1000 && n < MAX_BLOCKS);
    small = malloc(100);
    printf("a small block is still there: %d\n", small != 0);
    for (i = 0; i < n; i++)
        if ((blocks[i][0] & 255) != (i & 255) || (blocks[i][1048575] & 255) != (i & 255))
            printf("block %d damaged\n", i);
    for (i = 0; i < n; i++)
        free(blocks[i]);
    free(small);
    big = malloc(104857600);
    printf("after free, one block of 100 MB: %d\n", big != 0);
    return 0;
}
