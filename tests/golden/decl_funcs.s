; $id decl_funcs
	EVEN
	EVEN
g:
	ds.b	4

	EVEN
	EVEN
decl_funcs_L2:
	dc.l	5

	EVEN
f:
	link	a6,#-6
	EVEN
decl_funcs_L3:
	unlk	a6
	rts
	EVEN
decl_funcs_L1:
	link	a6,#0
	EVEN
decl_funcs_L5:
	unlk	a6
	rts
	EVEN
h:
	link	a6,#0
	EVEN
decl_funcs_L6:
	unlk	a6
	rts
;	global	g
;	global	f
;	global	h
	END
