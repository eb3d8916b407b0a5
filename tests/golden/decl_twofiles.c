/* Sets up a macro, enum constant, tag and variables whose names the companion file uses. */
#define N 5
int shared = N;
static char st;
enum { K } kv;
struct tg { int a; } tv;
