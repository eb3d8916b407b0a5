; $id opt_mode
	EVEN
	EVEN
a:
	ds.b	40

	EVEN
sum:
	movem.l	#$1c20,-(a7)
	move.l	20(a7),d5
	move.l	#a,a2
	move	#0,d4
	move	#0,d3
	cmp.l	d5,d3
	bge	opt_mode_L4
	move.l	a2,a0
	move.l	d5,d3
	EVEN
opt_mode_L1000000000:
	add.l	(a0)+,d4
	sub.l	#1,d3
	bne	opt_mode_L1000000000
	tst.l	d4
	bge	opt_mode_L4
	move	#0,d0
	movem.l	(a7)+,#$0438
	rts
	EVEN
opt_mode_L4:
	move.l	d4,d0
	movem.l	(a7)+,#$0438
	rts
	EVEN
copy:
	move.l	8(a7),a0
	move.l	4(a7),a1
	EVEN
opt_mode_L7:
	move.b	(a0)+,(a1)+
	bne	opt_mode_L7
	rts
	EVEN
pick:
	move.l	4(a7),d0
	sub.l	#1,d0
	cmp.l	#2,d0
	bhi	opt_mode_L9
	asl.l	#2,d0
	lea	opt_mode_L1000000001,a0
	move.l	0(a0,d0.l),a0
	jmp	(a0)
	EVEN
opt_mode_L1000000001:
	dc.l	opt_mode_L10,opt_mode_L11
	dc.l	opt_mode_L12,opt_mode_L9
	EVEN
opt_mode_L10:
	move	#10,d0
	rts
	EVEN
opt_mode_L11:
	move	#20,d0
	rts
	EVEN
opt_mode_L12:
	move	#30,d0
	rts
	EVEN
opt_mode_L9:
	move	#0,d0
	rts
;	global	a
;	global	sum
;	global	copy
;	global	pick
;	global	c%switch
	END
