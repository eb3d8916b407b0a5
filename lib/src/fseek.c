/* fseek, ftell and rewind: the position of a stream over a file. What is
   buffered for writing is written first; what is buffered for reading is
   given up (an fseek from the current position counts it). */
#include "stdio.h"

fseek(fp, offset, whence)
FILE *fp;
int offset, whence;
{
    if ((fp->_flag & (_IOREAD | _IOWRT)) == 0 || (fp->_flag & _IOSTRG))
        return -1;
    if ((fp->_flag & _IOWRT) && fflush(fp) == EOF)
        return -1;
    if (fp->_flag & _IOREAD) {
        if (whence == 1)
            offset -= fp->_len - fp->_pos;
        fp->_pos = fp->_len = 0;
    }
    if (_lseek(fp->_file, offset, whence) < 0)
        return -1;
    fp->_flag &= ~_IOEOF;
    return 0;
}

/* ftell(fp): the offset of the next byte the stream reads or writes, or
   -1. */
ftell(fp)
FILE *fp;
{
    int at;

    if ((fp->_flag & (_IOREAD | _IOWRT)) == 0 || (fp->_flag & _IOSTRG))
        return -1;
    at = _lseek(fp->_file, 0, 1);
    if (at < 0)
        return -1;
    if (fp->_flag & _IOREAD)
        return at - (fp->_len - fp->_pos);
    return at + fp->_pos;
}

rewind(fp)
FILE *fp;
{
    fseek(fp, 0, 0);
    fp->_flag &= ~_IOERR;
}
