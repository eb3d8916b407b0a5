/* Defines Q as a macro, a name b.c declares as a variable. */
#define Q 1
int a1;
