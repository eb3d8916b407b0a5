; $id fn_def_errors

	EVEN
m:
	link	a6,#0
	EVEN
fn_def_errors_L1:
	unlk	a6
	rts
;	global	g
;	global	k
;	global	m
;	global	b
	END
