/* Malformed statements alternate with type errors, all inside one function. */
f(p)
int *p;
{
	int i;
	while i;
	do i++; i--;
	goto 5;
	switch (i) { i; case 1: break; case 1: ; }
	i: ;
	out: out: ;
	default;
	i = 1 i = 2;
	{ x; }
	i[1];
	i();
	p->q;
	5 = i;
	*i;
	i + f;
}
