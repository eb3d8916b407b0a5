; $id cg_assign_store

	EVEN
widen:
	link	a6,#0
	move.b	c,d0
	ext.w	d0
	ext.l	d0
	move.l	d0,x
	move.l	y,d0
	move.b	d0,c
	EVEN
cg_assign_store_L1:
	unlk	a6
	rts
	EVEN
compound:
	link	a6,#0
	add.b	#2,c
	move	#3,d0
	muls	s,d0
	move.w	d0,s
	move.l	y,d0
	divs	#7,d0
	ext.l	d0
	move.l	d0,y
	move.l	x,d0
	move.l	y,d1
	divs	d1,d0
	swap	d0
	ext.l	d0
	move.l	d0,x
	move.w	s,d0
	asl.w	#3,d0
	move.w	d0,s
	EVEN
cg_assign_store_L2:
	unlk	a6
	rts
	EVEN
andor:
	link	a6,#0
	move.l	8(a6),a0
	move.b	c,d0
	ext.w	d0
	ext.l	d0
	and.l	d0,(a0)
	or.l	#6,x
	EVEN
cg_assign_store_L3:
	unlk	a6
	rts
;	global	x
;	global	y
;	global	c
;	global	s
;	global	widen
;	global	compound
;	global	andor
	END
