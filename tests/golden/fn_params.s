; $id fn_params

	EVEN
g:
	link	a6,#0
	EVEN
fn_params_L1:
	unlk	a6
	rts
	EVEN
fn_params_L2:
	link	a6,#0
	EVEN
fn_params_L3:
	unlk	a6
	rts
;	global	g
	END
