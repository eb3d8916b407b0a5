/* Word, line and character counts of stdin with a histogram of word lengths, K&R style. */
#include "stdio.h"

/* Counts lines, words and characters in one pass over stdin, with a two-state flag telling whether
   the current character is inside a word. Word lengths are collected along the way and printed as
   rows of stars. */
#define IN 1
#define OUT 0

int nlines, nwords, nchars;
int lens[20];

main()
{
    int c, state, len, i, j, longest;

    state = OUT;
    nlines = nwords = nchars = 0;
    len = 0;
    longest = 0;
    for (i = 0; i < 20; i++)
        lens[i] = 0;
    while ((c = getchar()) != EOF) {
        ++nchars;
        if (c == '\n')
            ++nlines;
        if (c == ' ' || c == '\n' || c == '\t') {
            if (state == IN) {
                /* Lengths of 20 and more share the last slot, 19, which keeps the index inside
                   lens. */
                if (len >= 20)
                    len = 19;
                lens[len]++;
                if (len > longest)
                    longest = len;
            }
            state = OUT;
            len = 0;
        } else if (state == OUT) {
            state = IN;
            ++nwords;
            len = 1;
        } else
            len++;
    }
    printf("%d %d %d\n", nlines, nwords, nchars);
    for (i = 1; i <= longest; i++) {
        printf("%2d |", i);
        for (j = 0; j < lens[i]; j++)
            putchar('*');
        printf(" %d\n", lens[i]);
    }
    return nwords % 7;
}
