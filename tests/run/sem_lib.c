/* The C library where it is this system's own: the 32-bit arithmetic
   routines, pointers in %p, failures of a 32-bit heap, the stream table's
   limits, streams used after fclose, a program's own function over the
   library's, and exit flushing output that has no newline yet. */
#include "stdio.h"
#include "stdlib.h"
#include "pass68.h"

int pairs[24];

/* The program's own abs: the library's stays out of the link. */
abs(n)
int n;
{
    return 12345;
}

arith()
{
    int i, a, b;

    pairs[0] = 100000;     pairs[1] = 3;
    pairs[2] = -100000;    pairs[3] = 3;
    pairs[4] = 100000;     pairs[5] = -7;
    pairs[6] = 123456789;  pairs[7] = 10;
    pairs[8] = -1;         pairs[9] = 65536;
    pairs[10] = 2147483647; pairs[11] = 65535;
    pairs[12] = 65537;     pairs[13] = 65537;
    pairs[14] = -2147483647 - 1; pairs[15] = 1;
    pairs[16] = 2147483647; pairs[17] = -2147483647 - 1;
    pairs[18] = 7;         pairs[19] = 2147483647;
    pairs[20] = -123456789; pairs[21] = 1000000;
    pairs[22] = 0x12345678; pairs[23] = 0x9abcdef;
    for (i = 0; i < 24; i += 2) {
        a = pairs[i];
        b = pairs[i + 1];
        printf("%d %d: mul32 %d div32 %d mod32 %d udiv32 %u umod32 %u\n", a, b,
               mul32(a, b), div32(a, b), mod32(a, b), udiv32(a, b), umod32(a, b));
    }
}

streams()
{
    FILE *fp, *many[20];
    int i, n;

    fp = fopen("sem_lib.tmp", "w");
    fputs("text", fp);
    n = fclose(fp);
    printf("fclose: %d, again: %d\n", n, fclose(fp));
    /* The arguments are evaluated from the last. */
    printf("after fclose: fflush %d fgetc %d fprintf %d fputs %d fputc %d\n", fflush(fp),
           fgetc(fp), fprintf(fp, "%d", 5), fputs("more", fp), fputc('x', fp));
    printf("fclose(0): %d\n", fclose(0));
    fp = fopen("sem_lib.tmp", "r");
    n = fputc('x', fp);
    printf("fputc on a reading stream: %d, error %d\n", n, ferror(fp));
    fclose(fp);
    fp = fopen("sem_lib.tmp", "w");
    n = fgetc(fp);
    printf("fgetc on a writing stream: %d, error %d\n", n, ferror(fp));
    fclose(fp);
    n = 0;
    for (i = 0; i < 20; i++) {
        many[i] = fopen("sem_lib.tmp", "r");
        n += many[i] != 0;
    }
    printf("streams open at once besides the standard three: %d of %d\n", n, FOPEN_MAX - 3);
    fclose(many[0]);
    many[0] = fopen("sem_lib.tmp", "r");
    printf("a slot freed by fclose is taken again: %d\n", many[0] != 0);
    for (i = 0; i < 20; i++)
        if (many[i] != 0)
            fclose(many[i]);
}

heap()
{
    char *p[64];
    int i, n;

    printf("malloc(2147483647): %d\n", malloc(2147483647) == 0);
    printf("calloc(65536, 65537): %d\n", calloc(65536, 65537) == 0);
    n = 0;
    for (i = 0; i < 64; i++) {
        p[i] = malloc(65536);
        if (p[i] != 0) {
            p[i][0] = i;
            p[i][65535] = i;
            n++;
        }
    }
    for (i = 0; i < 64; i++)
        if (p[i] == 0 || p[i][0] != i || p[i][65535] != i)
            n--;
    printf("64 blocks of 64 KB: %d good\n", n);
    for (i = 0; i < 64; i++)
        free(p[i]);
    p[0] = malloc(64 * 65536 - 100);
    printf("one block of 4 MB from the freed ones: %d\n", p[0] != 0);
}

/* Values beyond 32 bits: the largest or lowest, and ERANGE. */
overflow()
{
    extern int errno;
    int n;

    errno = 0;
    n = strtol("2147483648", 0, 10);
    printf("strtol beyond: %d errno %d\n", n, errno);
    errno = 0;
    n = strtol("-2147483649", 0, 10);
    printf("strtol below: %d errno %d\n", n, errno);
    errno = 0;
    n = strtol("-2147483648", 0, 10);
    printf("strtol lowest: %d errno %d\n", n, errno);
    n = strtoul("4294967296", 0, 10);
    printf("strtoul beyond: %u errno %d\n", n, errno);
    n = strtol("0x7fffffffffff", 0, 0);
    printf("strtol of many hexadecimal digits: %d\n", n);
}

main()
{
    char buf[40];

    arith();
    overflow();
    sprintf(buf, "%p %p %10p|", 0, 0x1234, 0xbeef);
    printf("%s\n", buf);
    streams();
    heap();
    printf("the program's abs: %d; labs stays the library's: %d\n", abs(-5), labs(-5));
    printf("exit writes what is buffered");
    exit(3);
}
