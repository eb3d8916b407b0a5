/* Descriptors of the pass68 C library: read, write, close, lseek and
   isatty return int and need no declaration. */
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
