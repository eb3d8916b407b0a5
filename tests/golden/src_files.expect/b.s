; $id b
	EVEN
Q:
	ds.b	4
;	global	Q
	END
