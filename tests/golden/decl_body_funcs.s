; $id decl_body_funcs

	EVEN
	EVEN
decl_body_funcs_L2:
	ds.b	4

	EVEN
main:
	link	a6,#-4
	movem.l	#$1000,-(a7)
	jsr	seven
	move.l	d0,-(a7)
	move.l	#decl_body_funcs_L1,a0
	jsr	(a0)
	move.l	d0,d1
	move.l	(a7)+,d0
	add.l	d1,d0
	move.l	d0,d0
	move.l	d0,-(a7)
	jsr	e
	move.l	d0,d1
	move.l	(a7)+,d0
	add.l	d1,d0
	move.l	d0,-(a7)
	jsr	r
	move.l	d0,d1
	move.l	(a7)+,d0
	add.l	d1,d0
	move.l	d0,d3
	move.l	d3,d0
	move.l	d0,-(a7)
	jsr	name
	move.l	d0,a0
	move.b	(a0),d1
	ext.w	d1
	ext.l	d1
	move.l	(a7)+,d0
	add.l	d1,d0
	EVEN
decl_body_funcs_L3:
	movem.l	(a7)+,#$0008
	unlk	a6
	rts
	EVEN
seven:
	link	a6,#0
	move	#7,d0
	EVEN
decl_body_funcs_L4:
	unlk	a6
	rts
	EVEN
decl_body_funcs_L1:
	link	a6,#0
	move	#5,d0
	EVEN
decl_body_funcs_L6:
	unlk	a6
	rts
	EVEN
name:
	link	a6,#0
	move.l	#decl_body_funcs_L7,d0
	EVEN
decl_body_funcs_L8:
	unlk	a6
	rts
	EVEN
decl_body_funcs_L7:
	dc.b	120,0
;	global	main
;	global	seven
;	global	name
;	global	e
;	global	r
	END
