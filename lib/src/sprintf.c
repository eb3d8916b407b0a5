/* sprintf(buf, fmt, ...) and vsprintf(buf, fmt, ap): formatted output into
   memory, ended by a 0 byte; the count of bytes before it. snprintf(buf,
   n, fmt, ...) and vsnprintf(buf, n, fmt, ap) write at most n bytes, the
   0 included, and return the count that the whole text would take. */
#include "stdio.h"

vsnprintf(buf, n, fmt, ap)
char *buf, *fmt;
int n, *ap;
{
    FILE f;
    char none[1];
    int count;

    if (n <= 0) {
        /* Nothing is written: the text goes nowhere but is counted. */
        buf = none;
        n = 1;
    }
    f._file = -1;
    f._flag = _IOWRT | _IOSTRG;
    f._base = buf;
    f._size = n;
    f._pos = 0;
    f._len = 0;
    count = vfprintf(&f, fmt, ap);
    buf[f._pos < n ? f._pos : n - 1] = 0;
    return count;
}

snprintf(buf, n, fmt, args)
char *buf, *fmt;
int n, args;
{
    return vsnprintf(buf, n, fmt, &args);
}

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
