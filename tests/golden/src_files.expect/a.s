; $id a
	EVEN
	EVEN
a1:
	ds.b	4
;	global	a1
	END
