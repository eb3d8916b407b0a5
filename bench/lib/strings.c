/* Copies, joins, measures and compares strings: strcpy, strcat, strlen,
   strcmp, strncmp, memcpy, memcmp and strchr over a table of words. */
#include "stdio.h"
#include "string.h"

char *words[] = {
    "alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel",
    "india", "juliett", "kilo", "lima", "mike", "november", "oscar", "papa"
};
char line[400], copy[400], other[400];

main()
{
    int round, i, total, same;

    total = 0;
    same = 0;
    for (round = 0; round < 200; round++) {
        line[0] = 0;
        for (i = 0; i < 16; i++) {
            strcat(line, words[(i + round) & 15]);
            strcat(line, " ");
        }
        strcpy(copy, line);
        memcpy(other, line, strlen(line) + 1);
        total += strlen(copy);
        same += strcmp(copy, other) == 0;
        same += memcmp(copy, line, strlen(line)) == 0;
        for (i = 0; i < 16; i++)
            same += strncmp(words[i], words[(i + round) & 15], 3) == 0;
        same += strchr(copy, 'z') == 0;
    }
    printf("%d bytes, %d equal\n", total, same);
    return 0;
}
