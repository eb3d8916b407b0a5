g(a)
int a;
;
k(void) { }
m(a, b
extern int b;
{
}
