; $id fn_many_params

	EVEN
f:
	link	a6,#0
	EVEN
fn_many_params_L1:
	unlk	a6
	rts
;	global	f
	END
