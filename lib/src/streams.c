/* The streams: the table of FILE slots with stdin, stdout and stderr, the
   buffered byte I/O under every other stream function, and exit, which
   flushes what is buffered. This file defines stdin, stdout and stderr, so
   it cannot include stdio.h (a variable declared extern and defined in one
   file is declared twice): it keeps its own copy of the structure, which
   must stay the one of stdio.h. */
struct _iobuf {
    int _file;
    int _flag;
    char *_base;
    int _size;
    int _pos;
    int _len;
};
#define FILE struct _iobuf
#define _IOREAD 1
#define _IOWRT 2
#define _IONBF 4
#define _IOLBF 8
#define _IOEOF 16
#define _IOERR 32
#define _IOSTRG 64
#define _IOMYBUF 128
#define _IOTTY 256
#define BUFSIZ 512
#define FOPEN_MAX 16
#define EOF (-1)

char _inbuf[BUFSIZ];
char _outbuf[BUFSIZ];
/* stdin reads through _inbuf, stdout writes through _outbuf (by lines when
   it is a terminal, which the first write finds out), stderr is unbuffered.
   _IOTTY marks a stream whose terminal test is still to be made. (An
   initializer takes no expression: 258 is _IOWRT | _IOTTY, 6 _IOWRT |
   _IONBF.) */
FILE _iob[FOPEN_MAX] = {
    { 0, 1, &_inbuf, BUFSIZ, 0, 0 },
    { 1, 258, &_outbuf, BUFSIZ, 0, 0 },
    { 2, 6, 0, 0, 0, 0 }
};
/* An address initializer counts bytes: a FILE is 24 bytes. */
FILE *stdin = &_iob;
FILE *stdout = &_iob + 24;
FILE *stderr = &_iob + 48;

/* Writes the buffered bytes of a stream; EOF when the system refuses. */
static int write_out(fp)
FILE *fp;
{
    int done, n;

    done = 0;
    while (done < fp->_pos) {
        n = _write(fp->_file, fp->_base + done, fp->_pos - done);
        if (n <= 0) {
            fp->_flag |= _IOERR;
            fp->_pos = 0;
            return EOF;
        }
        done += n;
    }
    fp->_pos = 0;
    return 0;
}

fflush(fp)
FILE *fp;
{
    int i, result;

    if (fp == 0) {
        result = 0;
        for (i = 0; i < FOPEN_MAX; i++)
            if ((_iob[i]._flag & _IOWRT) && fflush(&_iob[i]) == EOF)
                result = EOF;
        return result;
    }
    if ((fp->_flag & _IOWRT) == 0 || (fp->_flag & _IOSTRG))
        return 0;
    return write_out(fp);
}

/* A terminal gets its output line by line. */
static int check_terminal(fp)
FILE *fp;
{
    fp->_flag &= ~_IOTTY;
    if (isatty(fp->_file))
        fp->_flag |= _IOLBF;
}

fputc(c, fp)
int c;
FILE *fp;
{
    char one[1];

    /* The common case first: a stream written by blocks, with room. */
    if ((fp->_flag & ~_IOMYBUF) == _IOWRT && fp->_pos < fp->_size - 1) {
        fp->_base[fp->_pos++] = c;
        return c & 255;
    }
    if (fp->_flag & _IOSTRG) {
        if (fp->_size == 0 || fp->_pos < fp->_size - 1)
            fp->_base[fp->_pos] = c;
        fp->_pos++;
        return c & 255;
    }
    if ((fp->_flag & _IOWRT) == 0) {
        if (fp->_flag != 0)     /* open, for reading; a closed slot stays free */
            fp->_flag |= _IOERR;
        return EOF;
    }
    if (fp->_flag & _IONBF) {
        one[0] = c;
        if (_write(fp->_file, one, 1) != 1) {
            fp->_flag |= _IOERR;
            return EOF;
        }
        return c & 255;
    }
    if (fp->_flag & _IOTTY)
        check_terminal(fp);
    fp->_base[fp->_pos++] = c;
    if (fp->_pos >= fp->_size || ((fp->_flag & _IOLBF) && (c & 255) == '\n'))
        if (write_out(fp) == EOF)
            return EOF;
    return c & 255;
}

fgetc(fp)
FILE *fp;
{
    int n;

    if ((fp->_flag & _IOREAD) == 0) {
        if (fp->_flag != 0)
            fp->_flag |= _IOERR;
        return EOF;
    }
    if (fp->_pos < fp->_len)
        return fp->_base[fp->_pos++] & 255;
    if (fp->_flag & (_IOEOF | _IOERR))
        return EOF;
    /* A prompt written without a newline shows before the program waits. */
    if (stdout->_flag & _IOLBF)
        fflush(stdout);
    n = _read(fp->_file, fp->_base, fp->_size);
    if (n <= 0) {
        if (n == 0)
            fp->_flag |= _IOEOF;
        else
            fp->_flag |= _IOERR;
        fp->_pos = fp->_len = 0;
        return EOF;
    }
    fp->_len = n;
    fp->_pos = 1;
    return fp->_base[0] & 255;
}

/* One byte back into a reading stream: the next fgetc returns it. */
ungetc(c, fp)
int c;
FILE *fp;
{
    if (c == EOF || (fp->_flag & _IOREAD) == 0)
        return EOF;
    if (fp->_pos == 0) {
        if (fp->_len != 0)
            return EOF;
        fp->_len = 1;
        fp->_pos = 1;
    }
    fp->_base[--fp->_pos] = c;
    fp->_flag &= ~_IOEOF;
    return c & 255;
}

putc(c, fp)
int c;
FILE *fp;
{
    return fputc(c, fp);
}

getc(fp)
FILE *fp;
{
    return fgetc(fp);
}

putchar(c)
int c;
{
    return fputc(c, stdout);
}

getchar()
{
    return fgetc(stdin);
}

feof(fp)
FILE *fp;
{
    return (fp->_flag & _IOEOF) != 0;
}

ferror(fp)
FILE *fp;
{
    return (fp->_flag & _IOERR) != 0;
}

/* The functions that exit calls, registered by atexit. */
#define ATEXIT_MAX 32
static int (*at_exit[ATEXIT_MAX])();
static int at_exit_count;

/* atexit(f): exit calls f (the last registered first); 0, or -1 when 32
   functions are registered already. */
atexit(f)
int (*f)();
{
    if (at_exit_count >= ATEXIT_MAX)
        return -1;
    at_exit[at_exit_count++] = f;
    return 0;
}

/* Ends the program: the functions given to atexit are called, then every
   stream's buffered output is written. */
exit(status)
int status;
{
    int (*f)();

    while (at_exit_count > 0) {
        f = at_exit[--at_exit_count];
        (*f)();
    }
    fflush(0);
    _exit(status);
}
