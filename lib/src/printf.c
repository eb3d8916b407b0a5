/* printf(fmt, ...) and vprintf(fmt, ap): formatted output on stdout. */
#include "stdio.h"

printf(fmt, args)
char *fmt;
int args;
{
    return vfprintf(stdout, fmt, &args);
}

vprintf(fmt, ap)
char *fmt;
int *ap;
{
    return vfprintf(stdout, fmt, ap);
}
