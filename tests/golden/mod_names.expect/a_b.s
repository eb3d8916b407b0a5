; $id a_b
	EVEN
	EVEN
a_b:
	dc.l	a_b_L7

	EVEN
a_b_L7:
	dc.b	117,110,100,101,114,115,99,111,114,101,0
;	global	a_b
	END
