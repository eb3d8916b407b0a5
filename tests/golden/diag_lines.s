; $id diag_lines
	EVEN
	EVEN
from_b:
	ds.b	4
	EVEN
bad:
	ds.b	4
	EVEN
from_a:
	ds.b	4
	EVEN
from_c:
	dc.l	0
	EVEN
total:
	ds.b	4

	EVEN
f:
	link	a6,#0
	movem.l	#$1000,-(a7)
	move.l	8(a6),d3
	move.l	d3,d0
	add.l	#1,d0
	move.l	d0,d3
	move.l	d3,d0
	EVEN
diag_lines_L1:
	movem.l	(a7)+,#$0008
	unlk	a6
	rts
	EVEN
g:
	link	a6,#0
	move	#3,d0
	EVEN
diag_lines_L2:
	unlk	a6
	rts
	EVEN
h:
	link	a6,#0
	move	#1,d0
	EVEN
diag_lines_L3:
	unlk	a6
	rts
;	global	from_b
;	global	bad
;	global	from_a
;	global	from_c
;	global	total
;	global	f
;	global	g
;	global	h
	END
