/* puts(s): the string and a newline on stdout; EOF when a byte could not
   be written, else the number of bytes written. */
#include "stdio.h"

puts(s)
char *s;
{
    int n;

    for (n = 0; s[n]; n++)
        if (fputc(s[n], stdout) == EOF)
            return EOF;
    if (fputc('\n', stdout) == EOF)
        return EOF;
    return n + 1;
}
