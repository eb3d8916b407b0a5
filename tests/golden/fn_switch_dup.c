/* One switch repeats both its case value and its default label. */
f(x)
{
	switch (x) {
	case 1:
	default:
	case 1:
	default:
		;
	}
}
