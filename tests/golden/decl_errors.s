; $id decl_errors
	EVEN
	EVEN
a:
	ds.b	4
	EVEN
a:
	dc.l	1
	EVEN
b:
	dc.l	0
	EVEN
c:
	dc.l	0
	EVEN
d:
	EVEN
e:
	EVEN
dd:
	EVEN
arr:
	ds.b	8
	EVEN
r:
	ds.b	4
	EVEN
en:
	ds.b	2
	EVEN
z:
	ds.b	4
	EVEN
x:
	ds.b	4
	EVEN
w:
	dc.l	1
;	global	a
;	global	b
;	global	c
;	global	d
;	global	e
;	global	dd
;	global	arr
;	global	r
;	global	en
;	global	z
;	global	vf
;	global	x
;	global	w
	END
