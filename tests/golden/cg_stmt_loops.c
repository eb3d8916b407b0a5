/* Loop and if forms call distinctly named functions, which mark each path through them. */
loops()
{
	while (a1()) {
		if (a2())
			continue;
		break;
	}
	while (b1())
		;
	for (c1(); c2(); c3()) {
		if (c4())
			continue;
		c5();
	}
	for (;;)
		break;
	do {
		if (d1())
			continue;
		break;
	} while (d2());
}
ifs()
{
	if (e1())
		e2();
	else if (e3())
		e4();
	else
		e5();
	if (e6())
		;
	e7();
}
