/* Line utilities over stdin: a hand-written getline, uniq, detab, trim through a function pointer, rot13. */
#include "stdio.h"
#include "string.h"

/* Reads lines from stdin, drops adjacent repeats and keeps up to twelve lines, then prints each
   one trimmed, with tabs expanded, and again in rot13. Reading finishes before printing starts,
   and trimming cuts the stored lines in place. */
#define MAXLINE 100
#define TABSTOP 8

char lines[12][MAXLINE];
int nlines;

mygetline(s, lim)
char s[];
int lim;
{
    int c, i;
    i = 0;
    /* The limit is tested before reading, which leaves room for the zero: a lim of 100 stores at
       most 99 characters. An empty line still returns 1 for its newline, so 0 marks the end of
       input. */
    while (--lim > 0 && (c = getchar()) != EOF && c != '\n')
        s[i++] = c;
    if (c == '\n')
        s[i++] = c;
    s[i] = '\0';
    return i;
}

char rot13(c)
int c;
{
    if (c >= 'a' && c <= 'z')
        return 'a' + (c - 'a' + 13) % 26;
    if (c >= 'A' && c <= 'Z')
        return 'A' + (c - 'A' + 13) % 26;
    return c;
}

static detab(s, out)
char *s, *out;
{
    int col;
    char *o;
    o = out;
    col = 0;
    for (; *s; s++)
        if (*s == '\t')
            do {
                *o++ = ' ';
                col++;
            } while (col % TABSTOP != 0);
        else {
            *o++ = *s;
            col = *s == '\n' ? 0 : col + 1;
        }
    *o = 0;
    return o - out;
}

char *skipblank(s)
char *s;
{
    while (*s == ' ' || *s == '\t')
        s++;
    return s;
}

char *lastnon(s)
char *s;
{
    char *p, *last;
    last = 0;
    for (p = s; *p; p++)
        if (*p != ' ' && *p != '\n' && *p != '\t')
            last = p;
    return last;
}

main()
{
    char buf[MAXLINE], out[200];
    char *(*trim)();
    char *p, *e, prev[MAXLINE];
    int len, i, dups, total;
    unsigned u;

    nlines = 0;
    total = 0;
    prev[0] = 0;
    dups = 0;
    while ((len = mygetline(buf, MAXLINE)) > 0) {
        total += len;
        if (strcmp(buf, prev) == 0) {
            dups++;
            continue;
        }
        strcpy(prev, buf);
        /* Later lines still count in total and dups. */
        if (nlines < 12)
            strcpy(lines[nlines++], buf);
    }
    printf("%d unique lines, %d dups, %d chars\n", nlines, dups, total);
    trim = &skipblank;
    for (i = 0; i < nlines; i++) {
        p = (*trim)(lines[i]);
        e = lastnon(p);
        if (e == 0) {
            printf("%2d: (blank)\n", i);
            continue;
        }
        /* Must follow the null test: a blank line has no last character. */
        e[1] = 0;
        len = detab(p, out);
        printf("%2d: [%s] %d\n", i, out, len);
        for (p = out; *p; p++)
            *p = rot13(*p);
        printf("    [%s]\n", out);
    }
    u = 5;
    i = 0;
    /* The body adds 4, 3, 2, 1 and 0, making 10; the final failing test wraps u round to the
       largest unsigned value. */
    while (u-- > 0)
        i += u;
    printf("u %d %u\n", i, u);
    return nlines;
}
