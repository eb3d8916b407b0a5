; $id fn_eof

	EVEN
f:
	link	a6,#0
	EVEN
fn_eof_L1:
	unlk	a6
	rts
;	global	f
	END
