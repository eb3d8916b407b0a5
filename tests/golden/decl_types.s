; $id decl_types
	EVEN
	EVEN
ap:
	ds.b	16
	EVEN
pa:
	ds.b	4
	EVEN
m:
	ds.b	24
	EVEN
pp:
	ds.b	4
	EVEN
col:
	ds.b	2
	EVEN
anon:
	ds.b	2
	EVEN
uu:
	ds.b	4
	EVEN
n:
	ds.b	8
	EVEN
lp:
	ds.b	4
	EVEN
ul:
	ds.b	4
	EVEN
t:
	ds.b	4
	EVEN
q:
	ds.b	4
	EVEN
decl_types_L1:
	ds.b	1
	dc.b	0
	EVEN
arr:
	ds.b	8
;	global	ap
;	global	pa
;	global	m
;	global	pp
;	global	f
;	global	g
;	global	e
;	global	col
;	global	anon
;	global	uu
;	global	n
;	global	h
;	global	lp
;	global	ul
;	global	t
;	global	q
;	global	arr
	END
