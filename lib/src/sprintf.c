/* sprintf(buf, fmt, ...) and vsprintf(buf, fmt, ap): formatted output into
   memory, ended by a 0 byte; the count of bytes before it. */
#include "stdio.h"

vsprintf(buf, fmt, ap)
char *buf, *fmt;
int *ap;
{
    FILE f;
    int n;

    f._file = -1;
    f._flag = _IOWRT | _IOSTRG;
    f._base = buf;
    f._size = 0;
    f._pos = 0;
    f._len = 0;
    n = vfprintf(&f, fmt, ap);
    buf[f._pos] = 0;
    return n;
}

sprintf(buf, fmt, args)
char *buf, *fmt;
int args;
{
    return vsprintf(buf, fmt, &args);
}
