/* Error numbers and their texts against the host's C library: failures of
   fopen, open and close set errno, which strerror words as the system's
   library does; atexit's functions run at exit, the last first. */
#include "stdio.h"
#include "string.h"
#include "errno.h"
#include "fcntl.h"
#include "stdlib.h"

int codes[] = { 0, 1, 2, 9, 12, 13, 17, 20, 21, 22, 24, 28, 34, 999 };

first()
{
    printf("atexit: the first registered, called last\n");
}

second()
{
    printf("atexit: the second registered, called first\n");
}

main()
{
    int i;

    for (i = 0; i < 14; i++)
        printf("%d: %s\n", codes[i], strerror(codes[i]));
    errno = 0;
    printf("fopen missing: %d", fopen("lib_errors.none/x", "r") == 0);
    printf(" errno %s\n", errno == ENOENT ? "ENOENT" : "other");
    errno = 0;
    printf("fopen bad mode: %d", fopen("lib_errors.c", "z") == 0);
    printf(" errno %s\n", errno == EINVAL ? "EINVAL" : "other");
    errno = 0;
    printf("open missing: %d", open("lib_errors.none", O_RDONLY, 0));
    printf(" errno %s\n", errno == ENOENT ? "ENOENT" : "other");
    errno = 0;
    printf("close bad: %d", close(77));
    printf(" errno %s\n", errno == EBADF ? "EBADF" : "other");
    printf("RAND_MAX at least 32767: %d\n", RAND_MAX >= 32767);
    srand(7);
    i = rand();
    srand(7);
    printf("srand repeats rand: %d; in range: %d\n", rand() == i, i >= 0 && i <= RAND_MAX);
    atexit(&first);
    atexit(&second);
    printf("main returns\n");
    return 0;
}
