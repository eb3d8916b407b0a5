/* Nested right operands leave three subtractions waiting for d - e. */
int a, b, c, d, e;
unsigned u, v;
g()
{
	e = u / 10 + v % 10;
	return a - (b - (c - (d - e)));
}
