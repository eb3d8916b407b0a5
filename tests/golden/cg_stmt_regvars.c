/* One constant, global or callee recurs several times within a function. */
long g;
rv(p, n)
long *p;
{
	long i;

	i = n;
	*p = 1000;
	*p = 1000;
	g = 1000;
	return i + *p;
}
rw()
{
	g = 10;
	g = 10;
	g = 10;
	h();
	h();
	h();
}
