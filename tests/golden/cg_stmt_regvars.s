; $id cg_stmt_regvars
	EVEN
	EVEN
g:
	ds.b	4

	EVEN
rv:
	link	a6,#-4
	movem.l	#$1820,-(a7)
	move.l	8(a6),a2
	move.l	#1000,d4
	move.l	12(a6),d3
	move.l	d4,(a2)
	move.l	d4,(a2)
	move.l	d4,g
	move.l	d3,d0
	add.l	(a2),d0
	EVEN
cg_stmt_regvars_L1:
	movem.l	(a7)+,#$0418
	unlk	a6
	rts
	EVEN
rw:
	link	a6,#0
	movem.l	#$0030,-(a7)
	move.l	#h,a2
	move.l	#g,a3
	move.l	#10,(a3)
	move.l	#10,(a3)
	move.l	#10,(a3)
	jsr	(a2)
	jsr	(a2)
	jsr	(a2)
	EVEN
cg_stmt_regvars_L2:
	movem.l	(a7)+,#$0c00
	unlk	a6
	rts
;	global	g
;	global	rv
;	global	rw
;	global	h
	END
