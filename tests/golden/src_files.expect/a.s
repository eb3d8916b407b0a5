; $id a
	EVEN
	EVEN
c.a1:
	ds.b	4
;	global	c.a1
	END
