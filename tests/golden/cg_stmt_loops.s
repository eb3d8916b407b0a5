; $id cg_stmt_loops

	EVEN
loops:
	link	a6,#0
	EVEN
cg_stmt_loops_L1:
	jsr	c.a1
	tst.l	d0
	beq	cg_stmt_loops_L2
	jsr	c.a2
	tst.l	d0
	beq	cg_stmt_loops_L3
	bra	cg_stmt_loops_L1
	EVEN
cg_stmt_loops_L3:
	bra	cg_stmt_loops_L2
	EVEN
cg_stmt_loops_L2:
	EVEN
cg_stmt_loops_L5:
	jsr	b1
	tst.l	d0
	bne	cg_stmt_loops_L5
	jsr	c1
	EVEN
cg_stmt_loops_L6:
	jsr	c2
	tst.l	d0
	beq	cg_stmt_loops_L7
	jsr	c4
	tst.l	d0
	beq	cg_stmt_loops_L9
	bra	cg_stmt_loops_L8
	EVEN
cg_stmt_loops_L9:
	jsr	c5
	EVEN
cg_stmt_loops_L8:
	jsr	c3
	bra	cg_stmt_loops_L6
	EVEN
cg_stmt_loops_L7:
	EVEN
cg_stmt_loops_L11:
	bra	cg_stmt_loops_L12
	EVEN
cg_stmt_loops_L13:
	bra	cg_stmt_loops_L11
	EVEN
cg_stmt_loops_L12:
	EVEN
cg_stmt_loops_L14:
	jsr	c.d1
	tst.l	d0
	beq	cg_stmt_loops_L17
	bra	cg_stmt_loops_L16
	EVEN
cg_stmt_loops_L17:
	bra	cg_stmt_loops_L15
	EVEN
cg_stmt_loops_L16:
	jsr	c.d2
	tst.l	d0
	bne	cg_stmt_loops_L14
	EVEN
cg_stmt_loops_L15:
	EVEN
cg_stmt_loops_L19:
	unlk	a6
	rts
	EVEN
ifs:
	link	a6,#0
	jsr	e1
	tst.l	d0
	beq	cg_stmt_loops_L20
	jsr	e2
	bra	cg_stmt_loops_L21
	EVEN
cg_stmt_loops_L20:
	jsr	e3
	tst.l	d0
	beq	cg_stmt_loops_L22
	jsr	e4
	bra	cg_stmt_loops_L23
	EVEN
cg_stmt_loops_L22:
	jsr	e5
	EVEN
cg_stmt_loops_L23:
	EVEN
cg_stmt_loops_L21:
	jsr	e6
	tst.l	d0
	beq	cg_stmt_loops_L24
	EVEN
cg_stmt_loops_L24:
	jsr	e7
	EVEN
cg_stmt_loops_L26:
	unlk	a6
	rts
;	global	loops
;	global	c.a1
;	global	c.a2
;	global	b1
;	global	c1
;	global	c2
;	global	c3
;	global	c4
;	global	c5
;	global	c.d1
;	global	c.d2
;	global	ifs
;	global	e1
;	global	e2
;	global	e3
;	global	e4
;	global	e5
;	global	e6
;	global	e7
	END
