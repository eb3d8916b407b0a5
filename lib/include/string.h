/* Strings and memory blocks of the pass68 C library. */
char *strcpy(), *strncpy(), *strcat(), *strncat();
char *strchr(), *strrchr(), *strstr(), *strerror();
char *memcpy(), *memmove(), *memset();
