/* The initializers name N, shared and K, which are not declared here. */
int n = N;
int *p = &shared;
static int sb = K;
struct tg *tp;
