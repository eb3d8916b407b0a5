/* Empty conditions, then a break and default outside any loop or switch. */
bad()
{
	while ()
		w1();
	while ()
		;
	if ()
		w2();
	switch () {
	case 1:
		w3();
	}
	break;
	default;
}
