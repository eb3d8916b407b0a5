/* main's arguments: the count, each argument after the program's name,
   and the null pointer that ends them. */
#include "stdio.h"
#include "string.h"

main(argc, argv)
int argc;
char **argv;
{
    int i;

    printf("%d arguments\n", argc - 1);
    for (i = 1; i < argc; i++)
        printf("argv[%d] = \"%s\" (%d bytes)\n", i, argv[i], strlen(argv[i]));
    printf("argv[argc] is null: %d\n", argv[argc] == 0);
    return argc;
}
