; $id cg_expr_spill
	EVEN
	EVEN
a:
	ds.b	4
	EVEN
b:
	ds.b	4
	EVEN
c:
	ds.b	4
	EVEN
d:
	ds.b	4
	EVEN
e:
	ds.b	4
	EVEN
u:
	ds.b	4
	EVEN
v:
	ds.b	4

	EVEN
g:
	link	a6,#0
	move.l	u,d0
	divu	#10,d0
	ext.l	d0
	move.l	v,d1
	divu	#10,d1
	swap	d1
	ext.l	d1
	add.l	d1,d0
	move.l	d0,e
	move.l	a,d0
	move.l	b,d1
	move.l	c,d2
	move.l	d0,-(a7)
	move.l	d,d0
	sub.l	e,d0
	sub.l	d0,d2
	sub.l	d2,d1
	move.l	(a7)+,d0
	sub.l	d1,d0
	EVEN
cg_expr_spill_L1:
	unlk	a6
	rts
;	global	a
;	global	b
;	global	c
;	global	d
;	global	e
;	global	u
;	global	v
;	global	g
	END
