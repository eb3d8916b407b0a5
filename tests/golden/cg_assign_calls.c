/* Increments, nested calls and compound assignments mix long and char operands. */
extern long x;
extern long y;
extern char c;

steps(p)
char *p;
{
	x = y++;
	p++;
	c--;
}

calls()
{
	f();
	g(1, x, c);
	y = c + h(7);
	f(g(y));
}

regs(q)
long *q;
{
	long i;

	i = 5;
	i <<= x;
	*q++ = i;
	*q |= i;
	return i;
}
