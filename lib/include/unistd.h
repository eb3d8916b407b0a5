/* Descriptors of the pass68 C library: read, write, close, lseek and
   isatty return int and need no declaration; SEEK_SET, SEEK_CUR and
   SEEK_END are in stdio.h. */
