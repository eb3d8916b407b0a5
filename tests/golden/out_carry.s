; $id out_carry
	EVEN
	EVEN
u:
	ds.b	4
	EVEN
v:
	ds.b	4
	EVEN
m:
	dc.l	out_carry_L1

	EVEN
f:
	link	a6,#0
	move.l	u,d0
	sub.l	v,d0
	tst.l	d0
	bls	out_carry_L3
	clr.l	u
	EVEN
out_carry_L3:
	move.l	#out_carry_L2,m
	EVEN
out_carry_L5:
	unlk	a6
	rts
	EVEN
out_carry_L2:
	dc.b	99,0
	EVEN
out_carry_L1:
	dc.b	97,98,0
;	global	u
;	global	v
;	global	m
;	global	f
	END
