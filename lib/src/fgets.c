/* fgets(s, n, fp): at most n - 1 bytes up to and with a newline, then a
   0 byte; 0 at the end of the input before any byte, or on an error. */
#include "stdio.h"

char *fgets(s, n, fp)
char *s;
int n;
FILE *fp;
{
    int i, c;

    if (n <= 0)
        return 0;
    i = 0;
    while (i < n - 1) {
        c = fgetc(fp);
        if (c == EOF) {
            if (i == 0 || ferror(fp))
                return 0;
            break;
        }
        s[i++] = c;
        if (c == '\n')
            break;
    }
    s[i] = 0;
    return s;
}
