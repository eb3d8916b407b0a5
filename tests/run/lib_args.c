/* main's arguments: the count, each argument after the program's name,
   and the null pointer that ends them; variables of the environment by
   getenv. */
#include "stdio.h"
#include "string.h"
#include "stdlib.h"

show(name)
char *name;
{
    char *value;

    value = getenv(name);
    if (value == 0)
        printf("%s is not set\n", name);
    else
        printf("%s=\"%s\"\n", name, value);
}

main(argc, argv)
int argc;
char **argv;
{
    int i;

    printf("%d arguments\n", argc - 1);
    for (i = 1; i < argc; i++)
        printf("argv[%d] = \"%s\" (%d bytes)\n", i, argv[i], strlen(argv[i]));
    printf("argv[argc] is null: %d\n", argv[argc] == 0);
    show("LIB_ARGS_GREETING");
    show("LIB_ARGS_EMPTY");
    show("LIB_ARGS_GREET");
    show("LIB_ARGS_GREETINGS");
    show("LIB_ARGS_NONE");
    return argc;
}
