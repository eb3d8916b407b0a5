; $id areg_sources
	EVEN
	EVEN
tens:
	dc.l	1000000000,100000000,10000000,1000000,100000
	dc.l	10000,1000,100,10,1

	EVEN
prints:
	movem.l	#$0030,-(a7)
	move.l	12(a7),a2
	move.l	#putchar,a3
	move.b	(a2)+,d0
	beq	areg_sources_L2
	sub.w	#4,a7
	EVEN
areg_sources_L1000000000:
	ext.w	d0
	ext.l	d0
	move.l	d0,(a7)
	jsr	(a3)
	move.b	(a2)+,d0
	bne	areg_sources_L1000000000
	add.w	#4,a7
	EVEN
areg_sources_L2:
	movem.l	(a7)+,#$0c00
	rts
	EVEN
printn:
	movem.l	#$1f38,-(a7)
	move.l	36(a7),d4
	move.l	#tens,a2
	move.l	#putchar,a3
	move	#48,d7
	tst.l	d4
	bge	areg_sources_L4
	pea	45
	jsr	(a3)
	add.w	#4,a7
	neg.l	d4
	EVEN
areg_sources_L4:
	move	#0,d6
	move	#0,d3
	move.l	a2,a4
	sub.w	#4,a7
	EVEN
areg_sources_L1000000002:
	move	#0,d5
	cmp.l	(a4),d4
	blt	areg_sources_L1000000003
	EVEN
areg_sources_L1000000001:
	sub.l	(a4),d4
	add.l	#1,d5
	cmp.l	(a4),d4
	bge	areg_sources_L1000000001
	tst.l	d5
	bne	areg_sources_L13
	EVEN
areg_sources_L1000000003:
	tst.l	d6
	bne	areg_sources_L13
	cmp.l	#9,d3
	bne	areg_sources_L11
	EVEN
areg_sources_L13:
	move.l	d7,(a7)
	add.l	d5,(a7)
	jsr	(a3)
	move	#1,d6
	EVEN
areg_sources_L11:
	add.w	#4,a4
	add.l	#1,d3
	cmp.l	#10,d3
	blt	areg_sources_L1000000002
	add.w	#4,a7
	movem.l	(a7)+,#$1cf8
	rts
	EVEN
printx:
	movem.l	#$1f20,-(a7)
	move.l	28(a7),d5
	move	#97,d6
	move	#48,d7
	move.l	#putchar,a2
	move	#28,d4
	sub.w	#4,a7
	EVEN
areg_sources_L1000000004:
	move.l	d5,d3
	asr.l	d4,d3
	and.l	#15,d3
	cmp.l	#10,d3
	bge	areg_sources_L18
	move.l	d7,d0
	add.l	d3,d0
	bra	areg_sources_L19
	EVEN
areg_sources_L18:
	move.l	d6,d0
	add.l	d3,d0
	sub.l	#10,d0
	EVEN
areg_sources_L19:
	move.l	d0,(a7)
	jsr	(a2)
	sub.l	#4,d4
	tst.l	d4
	bge	areg_sources_L1000000004
	add.w	#4,a7
	movem.l	(a7)+,#$04f8
	rts
	EVEN
show:
	move.l	4(a7),-(a7)
	jsr	prints
	move.l	#32,(a7)
	jsr	putchar
	move.l	12(a7),(a7)
	jsr	printn
	move.l	#10,(a7)
	jsr	putchar
	add.w	#4,a7
	rts
	EVEN
showx:
	move.l	4(a7),-(a7)
	jsr	prints
	move.l	#32,(a7)
	jsr	putchar
	move.l	12(a7),(a7)
	jsr	printx
	move.l	#10,(a7)
	jsr	putchar
	add.w	#4,a7
	rts
	EVEN
	EVEN
sa:
	ds.b	96
	EVEN
q:
	ds.b	4
	EVEN
ga:
	ds.b	32
	EVEN
sh:
	ds.b	16

	EVEN
steps:
	movem.l	#$0038,-(a7)
	move.w	#16,a2
	move.l	#ga,a3
	move.l	#q,a4
	move.l	#sa,(a4)
	move.l	#3,0(a2,a3.l)
	move.l	(a4),d0
	move	#32,d1
	add.l	#sa,d1
	cmp.l	d1,d0
	bge	areg_sources_L23
	add.l	#16,(a4)
	EVEN
areg_sources_L23:
	add.l	#32,(a4)
	move.l	a2,d0
	sub.l	d0,(a4)
	sub.l	#16,(a4)
	move.l	0(a2,a3.l),d0
	add.l	d0,0(a2,a3.l)
	move.l	0(a2,a3.l),d0
	move.l	(a4),d1
	sub.l	#sa,d1
	asr.l	#4,d1
	add.l	d1,d0
	movem.l	(a7)+,#$1c00
	rts
	EVEN
	EVEN
w:
	ds.b	48
	EVEN
lw:
	ds.b	4

	EVEN
words:
	movem.l	#$0038,-(a7)
	move.l	#w,a2
	move.w	#40,a3
	move.l	#lw,a4
	move.w	#46,0(a3,a2.l)
	move.l	a3,d0
	move.w	#140,2(a2)
	move.w	0(a3,a2.l),d0
	sub.w	d0,2(a2)
	move.l	a3,d0
	move.l	#47,(a4)
	move.w	0(a3,a2.l),d1
	ext.l	d1
	add.l	d1,d0
	sub.l	d0,(a4)
	move.w	0(a3,a2.l),d0
	ext.l	d0
	move.w	2(a2),d1
	ext.l	d1
	add.l	d1,d0
	add.l	(a4),d0
	movem.l	(a7)+,#$1c00
	rts
	EVEN
main:
	jsr	steps
	move.l	d0,-(a7)
	move.l	#areg_sources_L27,-(a7)
	jsr	show
	add.w	#8,a7
	jsr	words
	move.l	d0,-(a7)
	move.l	#areg_sources_L28,-(a7)
	jsr	show
	add.w	#8,a7
	move	#0,d0
	rts
	EVEN
areg_sources_L28:
	dc.b	119,111,114,100,115,0
	EVEN
areg_sources_L27:
	dc.b	115,116,101,112,115,0
;	global	tens
;	global	prints
;	global	putchar
;	global	printn
;	global	printx
;	global	show
;	global	showx
;	global	sa
;	global	q
;	global	ga
;	global	sh
;	global	steps
;	global	w
;	global	lw
;	global	words
;	global	main
	END
