/* Comparisons appear first as branch conditions, then as stored values. */
extern long x;
extern long y;
extern long z;
extern unsigned u;

tests()
{
	if (x < y && u)
		z = 1;
	if (u < 5 || !x)
		z = 0;
}

values()
{
	z = x == y;
	y = u >= 9 ? 3 : x;
}
