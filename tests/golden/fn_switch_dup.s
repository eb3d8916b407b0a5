; $id fn_switch_dup

	EVEN
f:
	link	a6,#0
	move.l	8(a6),d0
	jsr	c%switch
	dc.l	fn_switch_dup_L2,1
	dc.l	fn_switch_dup_L2,1
	dc.l	0,fn_switch_dup_L2
	EVEN
fn_switch_dup_L2:
	EVEN
fn_switch_dup_L1:
	EVEN
fn_switch_dup_L3:
	unlk	a6
	rts
;	global	f
;	global	c%switch
	END
