/* u - v > 0 is unsigned, so it holds whenever they differ. */
unsigned u, v;
char *m = "ab";
f()
{
	if (u - v > 0)
		u = 0;
	m = "c";
}
