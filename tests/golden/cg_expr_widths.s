; $id cg_expr_widths
	EVEN
	EVEN
g:
	ds.b	4
	EVEN
h:
	ds.b	4
	EVEN
k:
	ds.b	4
	EVEN
m:
	ds.b	4
	EVEN
ia:
	ds.b	32
	EVEN
s:
	ds.b	2
	EVEN
c:
	ds.b	1
	dc.b	0
	EVEN
u:
	ds.b	4
	EVEN
x:
	ds.b	4

	EVEN
addresses:
	link	a6,#0
	movem.l	#$1000,-(a7)
	move.l	8(a6),d3
	move.l	#g,d0
	move.w	d0,s
	move.l	#h,d0
	move.b	d0,c
	move.l	d3,d0
	move.l	#k,d1
	divs	d1,d0
	ext.l	d0
	move.l	d0,d3
	move.l	d3,d0
	move.l	#m,d1
	asl.l	d1,d0
	EVEN
cg_expr_widths_L1:
	movem.l	(a7)+,#$0008
	unlk	a6
	rts
	EVEN
unsigned_operands:
	link	a6,#0
	move.l	u,d0
	move.w	s,d1
	ext.l	d1
	asl.l	#3,d1
	cmp.l	d1,d0
	bhi	cg_expr_widths_L2
	move	#1,d0
	EVEN
cg_expr_widths_L4:
	unlk	a6
	rts
	EVEN
cg_expr_widths_L2:
	move.l	u,d0
	move.l	8(a6),d1
	asl.l	#2,d1
	move.l	d1,a0
	add.l	#ia,a0
	cmp.l	(a0),d0
	bls	cg_expr_widths_L5
	move	#1,d0
	bra	cg_expr_widths_L6
	EVEN
cg_expr_widths_L5:
	clr.l	d0
	EVEN
cg_expr_widths_L6:
	bra	cg_expr_widths_L4
	EVEN
narrow_results:
	link	a6,#0
	movem.l	#$0020,-(a7)
	move.l	#x,a2
	move.l	(a2),d0
	asr.l	#8,d0
	move.w	d0,s
	move.l	(a2),d0
	move.b	d0,c
	ext.w	d0
	ext.l	d0
	move.l	d0,(a2)
	tst.l	8(a6)
	beq	cg_expr_widths_L9
	move.l	(a2),d0
	bra	cg_expr_widths_L10
	EVEN
cg_expr_widths_L9:
	move	#3,d0
	EVEN
cg_expr_widths_L10:
	tst.l	d0
	beq	cg_expr_widths_L7
	move	#1,d0
	bra	cg_expr_widths_L8
	EVEN
cg_expr_widths_L7:
	move	#2,d0
	EVEN
cg_expr_widths_L8:
	EVEN
cg_expr_widths_L11:
	movem.l	(a7)+,#$0400
	unlk	a6
	rts
;	global	g
;	global	h
;	global	k
;	global	m
;	global	ia
;	global	s
;	global	c
;	global	u
;	global	x
;	global	addresses
;	global	unsigned_operands
;	global	narrow_results
	END
