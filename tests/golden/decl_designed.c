/* Refused on purpose, though C takes them. */
extern int e;
int e;
f();
f();
struct later *lp;
struct node { int v; struct node *next; } n;
int (*fp)();
g() { fp = g; fp = &g; return 0; }
