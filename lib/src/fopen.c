/* fopen and fclose: a stream over a file, buffered through a block of the
   heap, in one of the free slots of the stream table. */
#include "stdio.h"
#include "fcntl.h"
#include "stdlib.h"
#include "errno.h"

extern FILE _iob[];

/* fopen(name, mode): mode "r", "w" or "a", each with an optional "b";
   0 when the file cannot be opened, the mode is not one of these (the
   update modes with "+" are not supported) or no slot or memory is left. */
FILE *fopen(name, mode)
char *name, *mode;
{
    int i, flags, how, fd;
    FILE *fp;
    char *buf;

    if (name == 0 || mode == 0)
        return 0;
    if (mode[0] == 'r') {
        flags = O_RDONLY;
        how = _IOREAD;
    } else if (mode[0] == 'w') {
        flags = O_WRONLY | O_CREAT | O_TRUNC;
        how = _IOWRT;
    } else if (mode[0] == 'a') {
        flags = O_WRONLY | O_CREAT | O_APPEND;
        how = _IOWRT;
    } else {
        errno = EINVAL;
        return 0;
    }
    for (i = 1; mode[i]; i++)
        if (mode[i] != 'b') {
            errno = EINVAL;
            return 0;
        }
    fp = 0;
    for (i = 3; i < FOPEN_MAX; i++)
        if (_iob[i]._flag == 0) {
            fp = &_iob[i];
            break;
        }
    if (fp == 0) {
        errno = EMFILE;
        return 0;
    }
    buf = malloc(BUFSIZ);
    if (buf == 0) {
        errno = ENOMEM;
        return 0;
    }
    fd = _open(name, flags, 438);       /* 0666, less the umask */
    if (fd < 0) {
        free(buf);
        return 0;
    }
    fp->_file = fd;
    fp->_flag = how | _IOMYBUF;
    fp->_base = buf;
    fp->_size = BUFSIZ;
    fp->_pos = 0;
    fp->_len = 0;
    return fp;
}

/* fclose(fp): writes what is buffered, closes the descriptor and frees the
   slot; EOF for a stream that is not open or whose data could not be
   written. */
fclose(fp)
FILE *fp;
{
    int result;

    if (fp == 0 || fp->_flag == 0)
        return EOF;
    result = 0;
    if (fflush(fp) == EOF)
        result = EOF;
    if (_close(fp->_file) < 0)
        result = EOF;
    if (fp->_flag & _IOMYBUF)
        free(fp->_base);
    fp->_flag = 0;
    fp->_base = 0;
    fp->_pos = fp->_len = fp->_size = 0;
    return result;
}
