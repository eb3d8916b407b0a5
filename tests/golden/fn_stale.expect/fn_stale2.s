; $id fn_stale2

	EVEN
f:
	link	a6,#-4
	move.l	#1,-4(a6)
	EVEN
fn_stale2_L1:
	unlk	a6
	rts
;	global	f
	END
