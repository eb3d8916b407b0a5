; $id cg_stmt_switch

	EVEN
sw:
	link	a6,#0
	movem.l	#$1000,-(a7)
	move.l	8(a6),d3
	move.l	d3,d0
	jsr	c%switch
	dc.l	cg_stmt_switch_L2,1
	dc.l	cg_stmt_switch_L2,2
	dc.l	cg_stmt_switch_L4,5
	dc.l	cg_stmt_switch_L5,7
	dc.l	0,cg_stmt_switch_L3
	EVEN
cg_stmt_switch_L2:
	jsr	s1
	bra	cg_stmt_switch_L1
	EVEN
cg_stmt_switch_L3:
	jsr	s2
	EVEN
cg_stmt_switch_L4:
	jsr	s3
	bra	cg_stmt_switch_L1
	EVEN
cg_stmt_switch_L5:
	EVEN
cg_stmt_switch_L1:
	move.l	d3,d0
	jsr	c%switch
	dc.l	cg_stmt_switch_L7,3
	dc.l	0,cg_stmt_switch_L6
	EVEN
cg_stmt_switch_L7:
	jsr	s4
	EVEN
cg_stmt_switch_L6:
	EVEN
cg_stmt_switch_L8:
	movem.l	(a7)+,#$0008
	unlk	a6
	rts
	EVEN
sw2:
	link	a6,#0
	EVEN
cg_stmt_switch_L9:
	jsr	t1
	tst.l	d0
	beq	cg_stmt_switch_L10
	move.l	8(a6),d0
	jsr	c%switch
	dc.l	cg_stmt_switch_L12,4
	dc.l	0,cg_stmt_switch_L11
	EVEN
cg_stmt_switch_L12:
	bra	cg_stmt_switch_L9
	EVEN
cg_stmt_switch_L11:
	bra	cg_stmt_switch_L9
	EVEN
cg_stmt_switch_L10:
	EVEN
cg_stmt_switch_L13:
	unlk	a6
	rts
;	global	sw
;	global	s1
;	global	s2
;	global	s3
;	global	s4
;	global	c%switch
;	global	sw2
;	global	t1
	END
