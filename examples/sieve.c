/* The sieve of Eratosthenes: the primes below 200. */
#define LIMIT 200

char composite[LIMIT];

printn(n)
int n;
{
    if (n >= 10)
        printn(n / 10);
    putchar('0' + n % 10);
}

main()
{
    int i, j, count;

    count = 0;
    for (i = 2; i < LIMIT; i++) {
        if (composite[i])
            continue;
        count++;
        printn(i);
        /* Every tenth prime ends its line; the 46 primes below 200 leave six on the last, which
           the final newline closes. */
        putchar(count % 10 ? ' ' : '\n');
        for (j = i + i; j < LIMIT; j += i)
            composite[j] = 1;
    }
    putchar('\n');
    return 0;
}
