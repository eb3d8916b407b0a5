/* A whole program on the library: it reads its input with getchar into
   lines held in memory from malloc, then prints them last first with
   printf, numbered, each repeated as many times as its argument says,
   with the totals. */
#include "stdio.h"
#include "stdlib.h"
#include "string.h"

char **lines;
int count, room;

/* Reads one line (without its newline) into a new block; 0 at the end. */
char *read_line()
{
    char *s;
    int c, n, size;

    c = getchar();
    if (c == EOF)
        return 0;
    size = 8;
    s = malloc(size);
    n = 0;
    while (c != EOF && c != '\n') {
        if (n + 1 >= size) {
            size += size;
            s = realloc(s, size);
        }
        s[n++] = c;
        c = getchar();
    }
    s[n] = 0;
    return s;
}

keep(s)
char *s;
{
    if (count == room) {
        room = room ? room + room : 4;
        lines = realloc(lines, room * sizeof(char *));
    }
    lines[count++] = s;
}

main(argc, argv)
int argc;
char **argv;
{
    char *s;
    int i, times, bytes, k;

    if (argc < 2) {
        printf("usage: lib_done TIMES < text\n");
        return 2;
    }
    times = atoi(argv[1]);
    bytes = 0;
    while ((s = read_line()) != 0) {
        keep(s);
        bytes += strlen(s);
    }
    for (i = count - 1; i >= 0; i--) {
        printf("%4d: ", i + 1);
        for (k = 0; k < times; k++)
            printf("%s%s", k ? " | " : "", lines[i]);
        printf("\n");
        free(lines[i]);
    }
    free(lines);
    printf("%d lines, %d bytes, longest total %d\n", count, bytes, bytes + bytes + 1000000);
    return 0;
}
