/* Parameters and locals of several sizes, with one undefined goto target. */
f(a, b, c)
char a;
double b;
{
	char d;
	int e;
	static int s = 5;
	goto out;
	goto gone;
out:
	return;
}
