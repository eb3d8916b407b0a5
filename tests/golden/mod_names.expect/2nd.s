; $id 2nd
	EVEN
	EVEN
second:
	dc.l	_2nd_L5

	EVEN
_2nd_L5:
	dc.b	50,0
;	global	second
	END
