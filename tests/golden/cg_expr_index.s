; $id cg_expr_index

	EVEN
h:
	link	a6,#-12
	movem.l	#$1020,-(a7)
	move.l	12(a6),d3
	move.l	8(a6),a2
	move.w	d3,d0
	muls	d3,d0
	add.l	d3,d0
	move.l	d0,-12(a6)
	lea	-8(a6),a0
	move.b	0(a2,d3.l),3(a0)
	move.b	2(a2),d0
	ext.w	d0
	ext.l	d0
	lea	-8(a6),a0
	move.b	5(a0),d1
	ext.w	d1
	ext.l	d1
	add.l	d1,d0
	EVEN
cg_expr_index_L1:
	movem.l	(a7)+,#$0408
	unlk	a6
	rts
;	global	h
	END
