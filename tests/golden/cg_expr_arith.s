; $id cg_expr_arith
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
s:
	ds.b	2
	EVEN
ch:
	ds.b	1

	EVEN
f:
	link	a6,#0
	move.l	b,d0
	add.l	c,d0
	move.l	d0,a
	move.b	ch,d0
	ext.w	d0
	muls	#3,d0
	move.w	d0,s
	move.l	a,d0
	divs	s,d0
	ext.l	d0
	move.l	d0,c
	move.l	b,d0
	not.l	d0
	move.b	ch,d1
	ext.w	d1
	ext.l	d1
	asl.l	#2,d1
	eor.l	d1,d0
	EVEN
cg_expr_arith_L1:
	unlk	a6
	rts
;	global	a
;	global	b
;	global	c
;	global	s
;	global	ch
;	global	f
	END
