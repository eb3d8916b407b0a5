/* Plain and compound assignments store across long, short and char widths. */
extern long x;
extern long y;
extern char c;
extern short s;

widen()
{
	x = c;
	c = y;
}

compound()
{
	c += 2;
	s *= 3;
	y /= 7;
	x %= y;
	s <<= 3;
}

andor(p)
long *p;
{
	*p &= c;
	x |= 6;
}
