/* strerror(n) and perror(s): the text of an error number (errno), as the
   system's C library words it. */
#include "stdio.h"

extern int errno;

struct message {
    int number;
    char *text;
};

static struct message messages[] = {
    { 0, "Success" },
    { 1, "Operation not permitted" },
    { 2, "No such file or directory" },
    { 5, "Input/output error" },
    { 9, "Bad file descriptor" },
    { 11, "Resource temporarily unavailable" },
    { 12, "Cannot allocate memory" },
    { 13, "Permission denied" },
    { 14, "Bad address" },
    { 17, "File exists" },
    { 20, "Not a directory" },
    { 21, "Is a directory" },
    { 22, "Invalid argument" },
    { 24, "Too many open files" },
    { 25, "Inappropriate ioctl for device" },
    { 27, "File too large" },
    { 28, "No space left on device" },
    { 29, "Illegal seek" },
    { 30, "Read-only file system" },
    { 32, "Broken pipe" },
    { 33, "Numerical argument out of domain" },
    { 34, "Numerical result out of range" },
    { 36, "File name too long" },
    { 38, "Function not implemented" },
    { 39, "Directory not empty" }
};
#define MESSAGES 25

static char unknown[32];

char *strerror(n)
int n;
{
    int i;

    for (i = 0; i < MESSAGES; i++)
        if (messages[i].number == n)
            return messages[i].text;
    sprintf(unknown, "Unknown error %d", n);
    return unknown;
}

/* perror(s): "s: " (when s is not empty) and the text of errno on stderr. */
perror(s)
char *s;
{
    char *text;

    text = strerror(errno);
    if (s != 0 && *s != 0) {
        fputs(s, stderr);
        fputs(": ", stderr);
    }
    fputs(text, stderr);
    fputc('\n', stderr);
}
