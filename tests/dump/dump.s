; $id dump
	EVEN
	EVEN
g:
	ds.b	4
	EVEN
msg:
	dc.l	dump_L1

	EVEN
f:
	link	a6,#-4
	movem.l	#$1830,-(a7)
	move.l	8(a6),d3
	move.l	12(a6),a2
	move.l	#g,a3
	move	#0,d4
	EVEN
dump_L3:
	cmp.l	d3,d4
	bge	dump_L4
	move.b	0(a2,d4.l),d0
	ext.w	d0
	ext.l	d0
	asl.l	#2,d0
	add.l	d0,(a3)
	EVEN
dump_L5:
	add.l	#1,d4
	bra	dump_L3
	EVEN
dump_L4:
	EVEN
dump_L6:
	tst.l	d3
	ble	dump_L7
	sub.l	#1,d3
	cmp.l	#2,d3
	bne	dump_L8
	bra	dump_L6
	EVEN
dump_L8:
	cmp.l	#5,d3
	bne	dump_L10
	bra	dump_L7
	EVEN
dump_L10:
	bra	dump_L6
	EVEN
dump_L7:
	EVEN
dump_L12:
	move.l	d3,d0
	add.l	#1,d0
	move.l	d0,d3
	EVEN
dump_L14:
	cmp.l	#3,d3
	blt	dump_L12
	EVEN
dump_L13:
	move.l	d3,d0
	jsr	c%switch
	dc.l	dump_L16,1
	dc.l	0,dump_L17
	EVEN
dump_L16:
	move.l	#1,(a3)
	bra	dump_L15
	EVEN
dump_L17:
	move.l	a2,-(a7)
	move.l	d3,d0
	sub.l	#1,d0
	move.l	d0,-(a7)
	jsr	f
	add.w	#8,a7
	move.l	d0,(a3)
	EVEN
dump_L15:
	cmp.l	#3,d3
	ble	dump_L18
	move.l	(a3),d0
	EVEN
dump_L20:
	movem.l	(a7)+,#$0c18
	unlk	a6
	rts
	EVEN
dump_L18:
	bra	dump_L2
	EVEN
dump_L19:
	EVEN
dump_L2:
	move	#0,d0
	bra	dump_L20
	EVEN
dump_L1:
	dc.b	104,105,0
;	global	g
;	global	msg
;	global	f
;	global	c%switch
	END
