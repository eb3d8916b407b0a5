; $id cg_assign_calls

	EVEN
steps:
	link	a6,#0
	move.l	y,d0
	add.l	#1,y
	move.l	d0,x
	add.l	#1,8(a6)
	sub.b	#1,c
	EVEN
cg_assign_calls_L1:
	unlk	a6
	rts
	EVEN
calls:
	link	a6,#0
	jsr	f
	move.b	c,d0
	ext.w	d0
	ext.l	d0
	move.l	d0,-(a7)
	move.l	x,-(a7)
	move.l	#1,-(a7)
	jsr	g
	add.w	#12,a7
	move.b	c,d0
	ext.w	d0
	ext.l	d0
	move.l	d0,-(a7)
	move.l	#7,-(a7)
	jsr	h
	add.w	#4,a7
	move.l	d0,d1
	move.l	(a7)+,d0
	add.l	d1,d0
	move.l	d0,y
	move.l	y,-(a7)
	jsr	g
	add.w	#4,a7
	move.l	d0,-(a7)
	jsr	f
	add.w	#4,a7
	EVEN
cg_assign_calls_L2:
	unlk	a6
	rts
	EVEN
regs:
	link	a6,#-4
	movem.l	#$1020,-(a7)
	move.l	8(a6),a2
	move	#5,d3
	move.l	x,d0
	asl.l	d0,d3
	move.l	a2,a0
	add.w	#4,a2
	move.l	d3,(a0)
	or.l	d3,(a2)
	move.l	d3,d0
	EVEN
cg_assign_calls_L3:
	movem.l	(a7)+,#$0408
	unlk	a6
	rts
;	global	x
;	global	y
;	global	c
;	global	steps
;	global	calls
;	global	f
;	global	g
;	global	h
;	global	regs
	END
