; $id a-b
	EVEN
	EVEN
ab:
	dc.l	a_b_L6

	EVEN
a_b_L6:
	dc.b	100,97,115,104,0
;	global	ab
	END
