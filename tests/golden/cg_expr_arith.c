/* Arithmetic mixes char, short and int operands in one function. */
int a, b, c;
short s;
char ch;
f()
{
	a = b + c;
	s = ch * 3;
	c = a / s;
	return ~b ^ ch << 2;
}
