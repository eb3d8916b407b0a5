g(s, m, p, q, p)
char s[];
int m[][5];
struct pt { char x; int y; char z; } p;
short q;
long lost;
{
}
static h()
{
}
