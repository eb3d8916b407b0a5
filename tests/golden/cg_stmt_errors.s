; $id cg_stmt_errors

	EVEN
bad:
	link	a6,#0
	EVEN
cg_stmt_errors_L1:
	jsr	w1
	bra	cg_stmt_errors_L1
	EVEN
cg_stmt_errors_L2:
	EVEN
cg_stmt_errors_L3:
	jsr	w2
	EVEN
cg_stmt_errors_L4:
	jsr	c%switch
	dc.l	cg_stmt_errors_L7,1
	dc.l	0,cg_stmt_errors_L6
	EVEN
cg_stmt_errors_L7:
	jsr	w3
	EVEN
cg_stmt_errors_L6:
	EVEN
cg_stmt_errors_L8:
	unlk	a6
	rts
;	global	bad
;	global	w1
;	global	w2
;	global	w3
;	global	c%switch
	END
