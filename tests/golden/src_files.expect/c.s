; $id c
	EVEN
c1:
	ds.b	4
;	global	c1
	END
