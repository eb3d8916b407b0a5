; $id cg_expr_frame
	EVEN
	EVEN
gp:
	ds.b	6

	EVEN
f:
	link	a6,#-18
	move.l	8(a6),d0
	and.w	#7,d0
	lea	-6(a6),a0
	move.w	d0,4(a0)
	move.l	#gp,a0
	add.w	#4,a0
	move.w	(a0),d0
	ext.l	d0
	asr.l	#2,d0
	lea	-18(a6),a0
	move.l	d0,4(a0)
	move.l	-6(a6),d0
	lea	-18(a6),a0
	move.l	8(a0),d1
	muls	#6,d1
	sub.l	d1,d0
	EVEN
cg_expr_frame_L1:
	unlk	a6
	rts
;	global	gp
;	global	f
	END
