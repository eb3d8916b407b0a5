/* Parameter declarations include a duplicate, array forms and an unlisted name. */
g(s, m, p, q, p, fn)
char s[];
int m[][5];
struct pt { char x; int y; char z; } p;
short q;
long lost;
int fn();
{
}
static h()
{
}
