/* Addresses, unsigned comparisons and narrowed assignments serve as operands of other widths. */
int g, h, k, m, ia[8];
short s;
char c;
unsigned u;
long x;
addresses(n)
int n;
{
	s = &g;
	c = &h;
	n = n / &k;
	return n << &m;
}
unsigned_operands(v)
int v;
{
	if (u <= s * 8)
		return 1;
	return u > ia[v];
}
narrow_results(z)
int z;
{
	s = x >> 8;
	x = c = x;
	return (z ? x : 3) ? 1 : 2;
}
