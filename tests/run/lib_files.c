/* Files through streams and through descriptors: written, appended, read
   back by bytes and by lines; a missing file and a bad mode give 0. */
#include "stdio.h"
#include "fcntl.h"
#include "unistd.h"

char line[100];

dump(name)
char *name;
{
    FILE *fp;
    /* c has to be an int so that EOF stays distinct from every byte fgetc can return. */
    int c, n;

    fp = fopen(name, "r");
    if (fp == 0) {
        printf("cannot read %s\n", name);
        return;
    }
    n = 0;
    printf("<");
    while ((c = fgetc(fp)) != EOF) {
        putchar(c);
        n++;
    }
    /* EOF comes back for a read error as well as for the end, so both flags are shown. */
    printf("> %d bytes, eof %d, error %d\n", n, feof(fp) != 0, ferror(fp) != 0);
    printf("after the end: %d\n", fgetc(fp));
    printf("fclose: %d\n", fclose(fp));
}

main()
{
    FILE *fp;
    int fd, i, n;
    char *got;

    fp = fopen("lib_files.tmp", "w");
    printf("opened for writing: %d\n", fp != 0);
    for (i = 0; i < 3; i++)
        fprintf(fp, "line %d of %s\n", i + 1, "three");
    fputs("no newline", fp);
    fputc('!', fp);
    /* Closing writes out what the stream still buffers, so dump then finds all 3 * 16 + 10 + 1 =
       59 bytes. */
    printf("fclose: %d\n", fclose(fp));
    dump("lib_files.tmp");

    fp = fopen("lib_files.tmp", "a");
    /* The file ends in '!' without a newline, so the leading newline closes that line before the
       new one. */
    fputs("\nappended\n", fp);
    fclose(fp);

    fp = fopen("lib_files.tmp", "rb");
    while ((got = fgets(line, 100, fp)) != 0)
        printf("fgets: %s|", line);
    printf("\nfgets at the end: %d\n", got == 0);
    fclose(fp);

    fp = fopen("lib_files.tmp", "r");
    /* A size of 5 leaves room for four characters and the terminating zero, so line holds "line"
       and the space is read next. */
    got = fgets(line, 5, fp);
    printf("fgets 5: [%s] %d\n", line, got == line);
    i = fgetc(fp);
    /* Puts the space back, so the next fgetc returns it again and the one after that gives '1'. */
    n = ungetc(i, fp);
    printf("ungetc: %c", n);
    n = fgetc(fp);
    printf(" %c", n);
    printf(" %c\n", fgetc(fp));
    fclose(fp);

    fp = fopen("lib_files.big", "w");
    for (i = 0; i < 2000; i++)
        fputc('a' + i % 26, fp);
    fclose(fp);
    fp = fopen("lib_files.big", "r");
    n = 0;
    for (i = 0; i < 2000; i++)
        if (fgetc(fp) != 'a' + i % 26)
            n++;
    printf("2000 bytes through the buffers: %d wrong, then %d\n", n, fgetc(fp));
    fclose(fp);

    printf("missing file: %d\n", fopen("lib_files.none/x", "r") == 0);
    printf("bad mode: %d\n", fopen("lib_files.tmp", "q") == 0);

    /* 420 is octal 644: the owner may read and write, others only read. */
    fd = open("lib_files.raw", O_WRONLY | O_CREAT | O_TRUNC, 420);
    printf("open: %d\n", fd >= 0);
    printf("write: %d\n", write(fd, "descriptor bytes\n", 17));
    printf("close: %d\n", close(fd));
    fd = open("lib_files.raw", O_RDONLY, 0);
    n = read(fd, line, 99);
    /* read adds no terminating zero; asking for 99 bytes keeps this index inside line. */
    line[n] = 0;
    printf("read: %d %s", n, line);
    printf("read at the end: %d\n", read(fd, line, 99));
    close(fd);
    printf("open missing: %d\n", open("lib_files.none/x", O_RDONLY, 0));
    printf("close bad: %d\n", close(99));
    n = puts("puts writes a line");
    i = fputs("fputs writes text\n", stdout);
    printf("puts returned %d, fputs %d\n", n, i);
    /* write goes past the buffer of stdout, so without this flush its text could come out ahead of
       earlier output. */
    fflush(stdout);
    write(1, "straight to descriptor 1\n", 25);
    return 0;
}
