/* fprintf(fp, fmt, ...): formatted output on a stream. */
#include "stdio.h"

fprintf(fp, fmt, args)
FILE *fp;
char *fmt;
int args;
{
    return vfprintf(fp, fmt, &args);
}
