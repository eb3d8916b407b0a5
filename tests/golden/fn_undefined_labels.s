; $id fn_undefined_labels
	EVEN
	EVEN
shared:
	ds.b	4
	EVEN
more:
	ds.b	4

	EVEN
f:
	link	a6,#0
	movem.l	#$0020,-(a7)
	move.l	#more,a2
	move.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	add.l	(a2),d0
	move.l	d0,shared
	bra	fn_undefined_labels_L1
	EVEN
fn_undefined_labels_L2:
	bra	fn_undefined_labels_L3
	EVEN
fn_undefined_labels_L4:
	movem.l	(a7)+,#$0400
	unlk	a6
	rts
	EVEN
g:
	link	a6,#0
	bra	fn_undefined_labels_L5
	EVEN
fn_undefined_labels_L6:
	unlk	a6
	rts
;	global	shared
;	global	more
;	global	f
;	global	g
	END
