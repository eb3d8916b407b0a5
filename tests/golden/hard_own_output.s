; $id hard_own_output
	EVEN
	EVEN
x:
	ds.b	4
;	global	x
	END
