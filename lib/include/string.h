/* Strings and memory blocks of the pass68 C library. */
char *strcpy(), *strncpy(), *strcat(), *strncat(), *strchr(), *strrchr(), *strstr();
char *strerror();
char *memcpy(), *memmove(), *memset();
