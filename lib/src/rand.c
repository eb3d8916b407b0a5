/* rand() and srand(seed): the sequence of C89's own example, from 0 to
   RAND_MAX (32767); srand(1) starts it again. */
static int seed = 1;

rand()
{
    seed = mul32(seed, 1103515245) + 12345;
    return (seed >> 16) & 0x7fff;
}

srand(n)
unsigned n;
{
    seed = n;
}
