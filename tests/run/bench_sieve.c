/* Benchmark shape: the sieve of Eratosthenes over a char array, counted. */
#include "print.h"

char flags[2001];

sieve(n)
int n;
{
    int i, k, count;

    for (i = 0; i <= n; i++)
        flags[i] = 1;
    count = 0;
    for (i = 2; i <= n; i++) {
        if (flags[i]) {
            count++;
            for (k = i + i; k <= n; k += i)
                flags[k] = 0;
        }
    }
    return count;
}

main()
{
    int round, total;

    total = 0;
    for (round = 0; round < 3; round++)
        total += sieve(2000);
    show("primes", total);
    return 0;
}
