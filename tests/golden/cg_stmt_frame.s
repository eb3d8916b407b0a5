; $id cg_stmt_frame

	EVEN
one:
	link	a6,#0
	move	#1,d0
	EVEN
cg_stmt_frame_L1:
	unlk	a6
	rts
	EVEN
two:
	link	a6,#0
	tst.l	8(a6)
	beq	cg_stmt_frame_L2
	jsr	one
	EVEN
cg_stmt_frame_L4:
	unlk	a6
	rts
	EVEN
cg_stmt_frame_L2:
	move	#2,d0
	bra	cg_stmt_frame_L4
	EVEN
odd:
	link	a6,#-8
	EVEN
cg_stmt_frame_L5:
	unlk	a6
	rts
;	global	one
;	global	two
;	global	odd
	END
