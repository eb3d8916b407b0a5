/* Grouped cases, fall-through from default into case 5, and continue inside a switch. */
sw(x)
{
	switch (x) {
	case 1:
	case 2:
		s1();
		break;
	default:
		s2();
	case 5:
		s3();
		break;
	case 7:
	}
	switch (x) {
	case 3:
		s4();
	}
}
sw2(y)
{
	while (t1())
		switch (y) {
		case 4:
			continue;
		}
}
