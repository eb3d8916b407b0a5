/* getenv(name): the value of the environment's variable name (the text
   after "name="), or 0 when it has none. */
extern char **environ;

char *getenv(name)
char *name;
{
    char **e;
    char *p, *q;

    if (environ == 0 || name == 0)
        return 0;
    for (e = environ; *e != 0; e++) {
        for (p = *e, q = name; *q != 0 && *p == *q; p++, q++)
            ;
        if (*q == 0 && *p == '=')
            return p + 1;
    }
    return 0;
}
