/* Memory, numbers and exit of the pass68 C library. */
#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1
#define RAND_MAX 32767
char *malloc(), *calloc(), *realloc(), *sbrk(), *getenv();
