/* fread(p, size, n, fp): up to n objects of size bytes from the stream;
   the number of whole objects read. */
#include "stdio.h"

fread(p, size, n, fp)
char *p;
int size, n;
FILE *fp;
{
    unsigned total, i;
    int c;

    if (size <= 0 || n <= 0)
        return 0;
    total = mul32(size, n);
    for (i = 0; i < total; i++) {
        if ((c = fgetc(fp)) == EOF)
            break;
        p[i] = c;
    }
    return udiv32(i, size);
}
