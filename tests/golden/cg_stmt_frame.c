/* Returns with and without a call, then an odd-sized local array. */
one()
{
	return 1;
}
two(a)
{
	if (a)
		return one();
	return 2;
}
odd()
{
	char s[7];
}
