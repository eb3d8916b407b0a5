/* More of the C library against the host's: strtol and strtoul with their
   bases and end pointers (values beyond 32 bits are in sem_lib: the host's
   long may be wider), strstr, strncat, qsort of numbers and of
   strings, fwrite and fread of whole objects, fseek, ftell and rewind. */
#include "stdio.h"
#include "stdlib.h"
#include "string.h"
#include "unistd.h"

/* Prints the results of number parsing, substring search, bounded concatenation, sorting, block
   I/O and file positioning as text that can be compared with another library's output. The five
   groups run in a fixed order from main, and that order matters: sorts fills and orders the values
   array, which objects then writes to a file and reads back for comparison. The two working files
   are created in the current directory. */
char *numbers[] = {
    "123", "  -456xyz", "+789", "0x1fZ", "0X7fff", "0755", "0", "-0",
    "z", "", "  ", "0x", "1010", "zz", "-"
};
/* Base 0 takes the base from the prefix: "0755" gives 493 there but 755 in base 10. */
int bases[] = { 10, 0, 16, 8, 2, 36 };
int values[12];
char *names[] = {
    "delta", "alpha", "echo", "charlie", "bravo", "alpha", "zulu", "mike",
    "", "kilo"
};

/* Compares instead of subtracting, since 2147483647 minus a negative value would not fit in an
   int. */
by_value(a, b)
int *a, *b;
{
    return *a < *b ? -1 : *a > *b;
}

/* qsort passes the addresses of elements, and the elements are themselves pointers, hence the
   extra level. */
by_name(a, b)
char **a, **b;
{
    return strcmp(*a, *b);
}

conversions()
{
    int i, j;
    char *end;
    long n;

    for (i = 0; i < 15; i++)
        for (j = 0; j < 6; j++) {
            /* The call stands apart from the printf because end must be set before the difference
               is taken. In base 10 "  -456xyz" uses 6 characters, blanks and sign included. */
            n = strtol(numbers[i], &end, bases[j]);
            printf("strtol(\"%s\", %d) = %ld, %d used\n", numbers[i], bases[j], n,
                   end - numbers[i]);
        }
    printf("strtoul: %lu %lu %lu\n", strtoul("4000000000", 0, 10),
           strtoul("0xffffffff", 0, 0), strtoul(" 17", 0, 8));
    printf("extremes: %ld %ld %ld %ld\n", strtol("2147483647", 0, 10),
           strtol("-2147483648", 0, 10), strtol("0x7fffffff", 0, 16), strtol("-zik0zj", 0, 36));
    n = strtol("99", 0, 10);
    printf("no end pointer: %ld\n", n);
}

searches()
{
    char buf[40];
    char *s;

    s = "the cat sat on the mat";
    printf("strstr: %d %d %d %d %d\n", strstr(s, "the") - s, strstr(s, "mat") - s,
           strstr(s, "") - s, strstr(s, "dog") == 0, strstr(s, "the mat") - s);
    /* The match starts at index 1, inside the partial match that fails at index 0. */
    printf("strstr partial: %d\n", strstr("aaab", "aab") - (char *) 0 != 0);
    strcpy(buf, "join");
    /* At most three characters are taken, then a zero is added: "joined " with a trailing blank. */
    strncat(buf, "ed together", 3);
    printf("strncat: %s\n", buf);
    strncat(buf, "!", 10);
    strncat(buf, "ignored", 0);
    printf("strncat: %s\n", buf);
}

sorts()
{
    int i;

    for (i = 0; i < 12; i++)
        values[i] = (i * 7919) % 101 - 50;
    values[3] = 2147483647;
    values[8] = -2147483647 - 1;
    qsort(values, 12, sizeof(int), &by_value);
    printf("qsort numbers:");
    for (i = 0; i < 12; i++)
        printf(" %d", values[i]);
    printf("\n");
    qsort(names, 10, sizeof(char *), &by_name);
    printf("qsort names:");
    for (i = 0; i < 10; i++)
        printf(" [%s]", names[i]);
    printf("\n");
    qsort(values, 1, sizeof(int), &by_value);
    qsort(values, 0, sizeof(int), &by_value);
    printf("qsort of one and none: %d\n", values[0]);
}

objects()
{
    FILE *fp;
    int i, n, back[12];

    fp = fopen("lib_more.tmp", "w");
    n = fwrite(values, sizeof(int), 12, fp);
    fclose(fp);
    printf("fwrite: %d\n", n);
    fp = fopen("lib_more.tmp", "r");
    n = fread(back, sizeof(int), 5, fp);
    printf("fread: %d", n);
    /* Only 7 of the 12 numbers remain, so 7 is returned, and the next read returns 0. */
    n = fread(back + 5, sizeof(int), 20, fp);
    printf(" %d", n);
    n = fread(back, sizeof(int), 1, fp);
    printf(" %d:", n);
    for (i = 0; i < 12; i++)
        printf(" %d", back[i] == values[i]);
    printf("\n");
    fclose(fp);
    fp = fopen("lib_more.tmp", "r");
    n = fread(back, 5, 10, fp);
    printf("fread of 5-byte objects from 48 bytes: %d\n", n);
    fclose(fp);
}

positions()
{
    FILE *fp;
    int a, b;

    fp = fopen("lib_more.pos", "w");
    fputs("0123456789abcdef", fp);
    printf("ftell after writing: %ld\n", ftell(fp));
    /* Writing here replaces bytes in place: the file becomes 0123XY6789abcdef and the position 6. */
    fseek(fp, 4, SEEK_SET);
    fputs("XY", fp);
    printf("ftell after fseek and writing: %ld\n", ftell(fp));
    fclose(fp);
    fp = fopen("lib_more.pos", "r");
    a = fgetc(fp);
    b = fgetc(fp);
    printf("read %c%c, ftell %ld\n", a, b, ftell(fp));
    fseek(fp, 3, SEEK_CUR);
    a = fgetc(fp);
    printf("after fseek by 3: %c, ftell %ld\n", a, ftell(fp));
    fseek(fp, -2, SEEK_END);
    a = fgetc(fp);
    b = fgetc(fp);
    printf("from the end: %c%c, then %d", a, b, fgetc(fp));
    /* End of file is set by the read that fails, not by reading the last byte, so feof is asked in
       a later statement. */
    printf(", eof %d\n", feof(fp) != 0);
    rewind(fp);
    a = fgetc(fp);
    printf("rewind: %c, eof %d\n", a, feof(fp) != 0);
    fclose(fp);
}

main()
{
    conversions();
    searches();
    sorts();
    objects();
    positions();
    return 0;
}
