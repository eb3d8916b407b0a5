/* The name i is a plain int local here, assigned once. */
f()
{
	int i;
	i = 1;
}
