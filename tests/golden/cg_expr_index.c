/* Constant and variable subscripts reach a pointer parameter and a local array. */
h(s, i)
char *s;
{
	char buf[8];
	int k;
	k = i * i + i;
	buf[3] = s[i];
	return s[2] + buf[5];
}
