/* Prints 10,000 numbers of up to ten digits with printf, in decimal, with
   a field width, and in hexadecimal. */
#include "stdio.h"

main()
{
    int i, v;

    v = 7;
    for (i = 0; i < 10000; i++) {
        v += 214747;
        if (v < 0)
            v = -v;
        printf("%d %8d %x\n", v, i, v);
    }
    return 0;
}
