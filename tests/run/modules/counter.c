/* Accumulates a shared total and computes squares through a file-local helper. */
long counter;
char greeting[] = "from another module";

bump(n)
long n;
{
    counter += n * 10;
}

static twice(x)
long x;
{
    return x + x;
}

square(x)
long x;
{
    return twice(x) * x / 2;
}
