/* The printf family against the host's C library: a table of formats,
   each applied to values up to the extremes of 32 bits, written by
   sprintf and shown with its count. (The counts of the tables are
   written out: sizeof of an expression is not C's here.) */
#include "stdio.h"

/* Applies every format of two tables to every value of a matching list, then tries single cases:
   star widths, long arguments, cut-off output and the return values of printf and fprintf. Each
   sprintf leaves its text in the shared buf and show prints it with the count, so show must run
   before buf is filled again. The two sizes defined here drive the loops and must equal the number
   of table entries. */
#define INT_FORMATS 34
#define STR_FORMATS 9

/* The closing bar makes trailing padding visible. With 0, "%.0d" prints no digits; with 40000,
   "%hd" prints -25536. */
char *int_formats[] = {
    "%d", "%i", "%5d", "%-5d|", "%05d", "%+d", "% d", "%+5d", "%-+6d|",
    "%.3d", "%8.3d", "%-8.3d|", "%08.3d", "%.0d", "%12d", "%-12d|", "%012d",
    "%u", "%12u", "%x", "%X", "%#x", "%#X", "%08x", "%-#10x|", "%#010x",
    "%.6x", "%o", "%#o", "%#.3o", "%12o", "%hd", "%hu", "%hx"
};

char *str_formats[] = {
    "%s", "[%10s]", "[%-10s]", "%.2s", "[%10.2s]", "[%-10.2s]", "[%.0s]",
    "%.20s", "[%3s]"
};

char *strs[] = { "", "a", "hello", "hello, world" };

int values[14];
char buf[200];

setup()
{
    values[0] = 0;
    values[1] = 1;
    values[2] = -1;
    values[3] = 42;
    values[4] = -42;
    values[5] = 2147483647;
    /* Written as a subtraction because 2147483648 does not fit in a 32-bit int. */
    values[6] = -2147483647 - 1;
    values[7] = 65535;
    values[8] = 65536;
    values[9] = 123456789;
    values[10] = -123456789;
    values[11] = 1000000000;
    values[12] = 40000;
    values[13] = 0x7fff0001;
}

show(fmt, n)
char *fmt;
int n;
{
    /* The format is passed as an argument to %s, so its own percent signs are printed and not
       interpreted. */
    printf("%-8s -> [%s] %d\n", fmt, buf, n);
}

main()
{
    int i, j, n;
    long lv;

    setup();
    for (i = 0; i < INT_FORMATS; i++)
        for (j = 0; j < 14; j++) {
            n = sprintf(buf, int_formats[i], values[j]);
            show(int_formats[i], n);
        }
    for (i = 0; i < STR_FORMATS; i++)
        for (j = 0; j < 4; j++) {
            n = sprintf(buf, str_formats[i], strs[j]);
            show(str_formats[i], n);
        }
    n = sprintf(buf, "%c%c%c", 'A', '0', 'z');
    show("%c%c%c", n);
    n = sprintf(buf, "[%3c][%-3c]", 'x', 'y');
    show("[%3c][%-3c]", n);
    n = sprintf(buf, "100%% sure, %%d");
    show("100%% sure, %%d", n);
    /* A negative star width means left alignment: -6 gives 42 followed by four blanks. */
    n = sprintf(buf, "[%*d] [%-*d] [%*d]", 6, 42, 6, 42, -6, 42);
    show("[%*d] [%-*d] [%*d]", n);
    n = sprintf(buf, "[%.*s] [%*.*s]", 3, "abcdef", 5, 2, "abcdef");
    show("[%.*s] [%*.*s]", n);
    n = sprintf(buf, "%d %s %c %x %o %u", -5, "mixed", '!', 48879, 8, 7);
    show("%d %s %c %x %o %u", n);
    n = sprintf(buf, "no conversion");
    show("no conversion", n);
    n = sprintf(buf, "");
    show("(empty)", n);
    lv = 2147483647;
    n = sprintf(buf, "%ld %lu %lx %lo %10ld", lv, lv, lv, lv, lv);
    show("%ld %lu %lx %lo %10ld", n);
    lv = -2147483647 - 1;
    n = sprintf(buf, "%ld %-12ld| %+ld", lv, lv, lv);
    show("%ld %-12ld| %+ld", n);
    for (j = 0; j < 12; j += 3) {
        for (i = 0; i < 20; i++)
            buf[i] = '#';
        /* The full text has 14 characters, and 14 is returned for each size. Size 6 stores "snpri"
           and a zero; size 0 stores nothing, so the filler shows. */
        n = snprintf(buf, j, "%s-%d", "snprintf", 12345);
        /* Ends the string for size 0, where snprintf writes no zero. */
        buf[19] = 0;
        printf("snprintf into %d bytes -> [%s] %d\n", j, buf, n);
    }
    n = snprintf(buf, 100, "%5d|%-5s|%c", 42, "ab", 'z');
    show("snprintf 100", n);
    n = printf("printf itself: %d %s\n", 2026, "done");
    printf("printf returned %d\n", n);
    n = fprintf(stdout, "fprintf to stdout: %5.1s|\n", "xyz");
    printf("fprintf returned %d\n", n);
    return 0;
}
