; $id src_directives
	EVEN
	EVEN
i1:
	ds.b	4
	EVEN
i2:
	ds.b	4
	EVEN
x:
	dc.l	10
	EVEN
y:
	ds.b	4
	EVEN
c:
	dc.l	7
;	global	i1
;	global	i2
;	global	x
;	global	y
;	global	c
	END
