; $id my-prog
	EVEN
	EVEN
my_prog_L2:
	ds.b	4
	EVEN
greeting:
	dc.l	my_prog_L3

	EVEN
next:
	link	a6,#0
	add.l	#1,my_prog_L2
	move.l	my_prog_L2,d0
	EVEN
my_prog_L4:
	unlk	a6
	rts
	EVEN
my_prog_L3:
	dc.b	104,105,0
;	global	greeting
;	global	next
	END
