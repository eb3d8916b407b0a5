/* Strings and memory blocks of the pass68 C library. */
char *strcpy(), *strncpy(), *strcat(), *strchr(), *strrchr();
char *memcpy(), *memmove(), *memset();
