; $id decl_two_b
	EVEN
n:
	dc.l	0
	EVEN
p:
	EVEN
decl_two_b_L2:
	dc.l	0
	EVEN
tp:
	ds.b	4
;	global	n
;	global	p
;	global	tp
	END
