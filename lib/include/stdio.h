/* Streams of the pass68 C library. The subset has no typedef: FILE is a
   macro for the structure. Include this header once per source file (the
   subset has no #if, so a second copy would declare every name again). */
struct _iobuf {
    int _file;          /* the descriptor; -1 for a string being written */
    int _flag;          /* the _IO bits below; 0 for a free slot */
    char *_base;        /* the buffer */
    int _size;          /* its size; 0 when unbuffered */
    int _pos;           /* the next byte of the buffer to read or write */
    int _len;           /* bytes held in the buffer when reading */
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
#define NULL 0
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2

extern FILE *stdin, *stdout, *stderr;
FILE *fopen();
char *fgets();
