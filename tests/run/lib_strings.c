/* Strings, memory blocks, character classes and numbers of the C library
   against the host's. strcmp and its kin are shown by their sign. */
#include "stdio.h"
#include "stdlib.h"
#include "string.h"
#include "ctype.h"

/* Calls the string, memory, character and number functions and prints results that do not depend
   on the machine: signs, indexes, counts and checksums. The calls in main share the buffers a and
   b, and several lines depend on what an earlier call left there, so their order matters. Longer
   sweeps over alignments, lengths and character codes follow in blocks, words and classes. */
char a[64], b[64];

/* C fixes only the sign of a comparison result, not its size, so it is reduced to -1, 0 or 1
   before printing. */
sign(n)
int n;
{
    return n < 0 ? -1 : n > 0;
}

/* Addresses differ between machines; an index does not. A null pointer, meaning not found, becomes
   -1. */
offset(p, s)
char *p, *s;
{
    return p == 0 ? -1 : p - s;
}

classes()
{
    int c, n[8];

    n[0] = n[1] = n[2] = n[3] = n[4] = n[5] = n[6] = n[7] = 0;
    for (c = -1; c < 256; c++) {
        /* A class test may return any nonzero value for yes, so it is turned into 0 or 1 before
           being added. */
        n[0] += isdigit(c) != 0;
        n[1] += isalpha(c) != 0;
        n[2] += isalnum(c) != 0;
        n[3] += isspace(c) != 0;
        n[4] += isupper(c) != 0;
        n[5] += islower(c) != 0;
        n[6] += toupper(c) != c;
        n[7] += tolower(c) != c;
    }
    printf("classes: digit %d alpha %d alnum %d space %d upper %d lower %d\n",
           n[0], n[1], n[2], n[3], n[4], n[5]);
    printf("changed: toupper %d tolower %d\n", n[6], n[7]);
    for (c = 0; c < 128; c++)
        if (isspace(c))
            printf(" %d", c);
    printf(" are blanks\n");
    printf("toupper: %c%c%c%c tolower: %c%c%c%c\n", toupper('a'), toupper('z'),
           toupper('A'), toupper('5'), tolower('A'), tolower('Z'), tolower('q'),
           tolower('#'));
}

/* Block copies and fills at even and odd addresses, of lengths that do
   and do not divide by four. */
blocks()
{
    char src[80], dst[90];
    int i, from, to, n, sum;

    for (i = 0; i < 80; i++)
        src[i] = 'A' + i % 50;
    sum = 0;
    for (from = 0; from < 2; from++)
        for (to = 0; to < 3; to++)
            for (n = 15; n < 40; n += 6) {
                memset(dst, '.', 90);
                memcpy(dst + to, src + from, n);
                for (i = 0; i < 90; i++)
                    sum += (i + 1) * (dst[i] & 255) % 977;
                memset(dst + to, from ? '#' : 'x', n);
                for (i = 0; i < 90; i++)
                    sum += (i + 3) * (dst[i] & 255) % 983;
            }
    printf("blocks: %d\n", sum);
}

/* strcpy, strcmp and strlen from every offset within a long, of lengths
   around it, with bytes after the end that differ; a checksum of all. */
words()
{
    char src[40], dst[40], other[40];
    int from, to, len, i, sum;

    sum = 0;
    for (from = 0; from < 4; from++)
        for (to = 0; to < 4; to++)
            for (len = 0; len < 13; len++) {
                for (i = 0; i < 40; i++) {
                    src[i] = 'a' + (i + len) % 26;
                    dst[i] = '.';
                    other[i] = 'A' + i % 26;
                }
                /* The string now has exactly len characters from offset from; the letters after
                   the zero must be neither copied nor compared. */
                src[from + len] = 0;
                strcpy(dst + to, src + from);
                for (i = 0; i < 40; i++)
                    sum += (i + 1) * (dst[i] & 255) % 251;
                sum += strlen(dst + to) * 7 + strlen(src + from);
                /* The same bytes past the end up to a difference further on:
                   equal all the same. */
                memcpy(other, src, 40);
                other[from + len + 6] = 'Z';
                sum += (sign(strcmp(other + from, src + from)) + 2) * 13;
                strcpy(other + from, src + from);
                other[from + len + 1] = 'Z';
                sum += sign(strcmp(other + from, src + from)) + 2;
                /* An empty string has no last character to change; from + len - 1 would lie before
                   its start. */
                if (len > 0) {
                    other[from + len - 1] = 'a';
                    sum += (sign(strcmp(other + from, src + from)) + 2) * 3;
                    sum += (sign(strcmp(src + from, other + from)) + 2) * 5;
                    /* Compared as an unsigned byte, 255 is above every letter, so src comes out
                       lower and the term is (-1 + 2) * 11 = 11. */
                    other[from + len - 1] = '\377';
                    sum += (sign(strcmp(src + from, other + from)) + 2) * 11;
                }
            }
    printf("words: %d\n", sum);
}

main()
{
    int i;
    char *p;

    printf("strlen: %d %d %d\n", strlen(""), strlen("x"), strlen("hello, world"));
    p = strcpy(a, "first");
    printf("strcpy: %s %d\n", a, p == a);
    p = strcat(a, " and second");
    printf("strcat: %s %d\n", a, p == a);
    strcat(a, "");
    printf("strcat empty: %s\n", a);
    memset(b, 'x', 10);
    p = strncpy(b, "abc", 6);
    /* Bytes 3 to 5 are the zero padding up to the count of 6, while b[6] is still the x from
       memset. */
    printf("strncpy pad: %d %d %d %d %c %d\n", b[3], b[4], b[5], p == b, b[6], strlen(b));
    /* Four characters fill the count, so no zero is added; b[4] is zero only from the padding
       before. */
    strncpy(b, "abcdefgh", 4);
    printf("strncpy cut: %c%c%c%c%c\n", b[0], b[1], b[2], b[3], b[4]);
    printf("strcmp: %d %d %d %d %d %d\n", sign(strcmp("abc", "abc")), sign(strcmp("abc", "abd")),
           sign(strcmp("abd", "abc")), sign(strcmp("ab", "abc")), sign(strcmp("abc", "ab")),
           sign(strcmp("", "")));
    /* Bytes compare as unsigned: \200 ranks above a letter, although it is negative as a signed
       char. */
    printf("strcmp unsigned: %d %d\n", sign(strcmp("\200", "a")), sign(strcmp("a", "\377")));
    printf("strncmp: %d %d %d %d %d\n", sign(strncmp("abcx", "abcy", 3)),
           sign(strncmp("abcx", "abcy", 4)), sign(strncmp("ab", "abc", 5)),
           sign(strncmp("x", "y", 0)), sign(strncmp("\376", "\001", 1)));
    strcpy(a, "hello, world");
    /* Searching for 0 finds the terminator, at index 12. */
    printf("strchr: %d %d %d %d\n", offset(strchr(a, 'o'), a), offset(strchr(a, 'z'), a),
           offset(strchr(a, 0), a), offset(strchr(a, 'h'), a));
    printf("strrchr: %d %d %d %d\n", offset(strrchr(a, 'o'), a), offset(strrchr(a, 'z'), a),
           offset(strrchr(a, 0), a), offset(strrchr(a, 'h'), a));
    strcpy(a, "a\351b");
    /* \351 is 233, but as a signed char it is negative. strchr converts its argument to char, so
       both forms find index 1. */
    printf("strchr high byte: %d %d\n", offset(strchr(a, '\351'), a), offset(strchr(a, 233), a));
    for (i = 0; i < 20; i++)
        a[i] = 'a' + i;
    p = memcpy(b, a, 20);
    printf("memcpy: %d %c%c %d\n", memcmp(a, b, 20), b[0], b[19], p == b);
    /* The areas overlap with the target higher, so a simple forward copy would repeat "abc"; the
       right result is "abcabcdefghijnopqrst". */
    memmove(a + 3, a, 10);
    /* The loop filled 20 letters without a terminator, which %s needs from here on. */
    a[20] = 0;
    printf("memmove up: %s\n", a);
    for (i = 0; i < 20; i++)
        a[i] = 'a' + i;
    p = memmove(a, a + 5, 10);
    printf("memmove down: %s %d\n", a, p == a);
    memmove(a, a, 5);
    printf("memmove same: %s\n", a);
    p = memset(a, '-', 5);
    printf("memset: %s %d\n", a, p == a);
    /* A count of 0 writes nothing, so a still begins with a dash. */
    memset(a, 0, 0);
    printf("memset none: %c\n", a[0]);
    printf("memcmp: %d %d %d %d %d\n", sign(memcmp("abc", "abd", 3)), sign(memcmp("abc", "abd", 2)),
           sign(memcmp("b", "a", 1)), sign(memcmp("\200", "\177", 1)), memcmp("x", "y", 0));
    /* Leading blanks and one sign are accepted and the first other character ends the number: "
       -17x" gives -17, "abc" gives 0. */
    printf("atoi: %d %d %d %d %d %d %d\n", atoi("42"), atoi("  -17x"), atoi("+8"), atoi("abc"),
           atoi("2147483647"), atoi("-2147483648"), atoi("\t\n 123 456"));
    printf("atol: %ld %ld\n", atol("123456789"), atol("-1000000"));
    /* -2147483647 is the lowest int whose absolute value still fits. */
    printf("abs: %d %d %d %d\n", abs(5), abs(-5), abs(0), abs(-2147483647));
    printf("labs: %ld %ld\n", labs(-100000), labs(100000));
    blocks();
    words();
    classes();
    return 0;
}
