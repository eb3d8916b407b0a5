/* Struct members and array elements, local and global, feed the arithmetic. */
struct pt { int x; short y; };
struct pt gp;
f(n)
{
	struct pt q;
	long a[3];
	q.y = n % 8;
	a[1] = gp.y / 4;
	return *(&q.x) - a[2] * 6;
}
