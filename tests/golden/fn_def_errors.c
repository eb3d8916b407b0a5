g(a)
char a;
;
k(void) { }
m(a, b
extern int b;
{
}
