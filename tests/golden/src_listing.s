; $id src_listing
	EVEN
	EVEN
a:
	ds.b	4
	EVEN
d:
	ds.b	4
	EVEN
f:
	ds.b	4
;	global	a
;	global	d
;	global	f
	END
