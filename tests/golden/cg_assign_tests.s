; $id cg_assign_tests

	EVEN
tests:
	link	a6,#0
	move.l	x,d0
	cmp.l	y,d0
	bge	cg_assign_tests_L1
	tst.l	u
	beq	cg_assign_tests_L1
	move.l	#1,z
	EVEN
cg_assign_tests_L1:
	move.l	u,d0
	cmp.l	#5,d0
	blo	cg_assign_tests_L5
	tst.l	x
	bne	cg_assign_tests_L3
	EVEN
cg_assign_tests_L5:
	clr.l	z
	EVEN
cg_assign_tests_L3:
	EVEN
cg_assign_tests_L6:
	unlk	a6
	rts
	EVEN
values:
	link	a6,#0
	move.l	x,d0
	cmp.l	y,d0
	bne	cg_assign_tests_L7
	move	#1,d0
	bra	cg_assign_tests_L8
	EVEN
cg_assign_tests_L7:
	clr.l	d0
	EVEN
cg_assign_tests_L8:
	move.l	d0,z
	move.l	u,d0
	cmp.l	#9,d0
	blo	cg_assign_tests_L9
	move	#3,d0
	bra	cg_assign_tests_L10
	EVEN
cg_assign_tests_L9:
	move.l	x,d0
	EVEN
cg_assign_tests_L10:
	move.l	d0,y
	EVEN
cg_assign_tests_L11:
	unlk	a6
	rts
;	global	x
;	global	y
;	global	z
;	global	u
;	global	tests
;	global	values
	END
