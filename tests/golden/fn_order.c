/* Global data, function statics and functions alternate in source order. */
int x = 1;
f()
{
	static char c = 'A';
	static int n;
}
g()
{
}
int y;
