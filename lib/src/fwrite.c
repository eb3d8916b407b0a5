/* fwrite(p, size, n, fp): n objects of size bytes to the stream; the
   number of whole objects written. */
#include "stdio.h"

fwrite(p, size, n, fp)
char *p;
int size, n;
FILE *fp;
{
    unsigned total, i;

    if (size <= 0 || n <= 0)
        return 0;
    total = mul32(size, n);
    for (i = 0; i < total; i++)
        if (fputc(p[i], fp) == EOF)
            break;
    return udiv32(i, size);
}
