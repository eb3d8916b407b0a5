/* fputs(s, fp): the string without its end; EOF when a byte could not be
   written, else 1. */
#include "stdio.h"

fputs(s, fp)
char *s;
FILE *fp;
{
    while (*s)
        if (fputc(*s++, fp) == EOF)
            return EOF;
    return 1;
}
