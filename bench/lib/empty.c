/* The cost of starting and ending a program with its C library. */
#include "stdio.h"

main()
{
    return 0;
}
