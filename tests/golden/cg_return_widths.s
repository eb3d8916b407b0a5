; $id cg_return_widths

	EVEN
c_const:
	link	a6,#0
	move	#44,d0
	EVEN
cg_return_widths_L1:
	unlk	a6
	rts
	EVEN
s_const:
	link	a6,#0
	move.l	#-25536,d0
	EVEN
cg_return_widths_L2:
	unlk	a6
	rts
	EVEN
c_param:
	link	a6,#0
	move.l	8(a6),d0
	ext.w	d0
	ext.l	d0
	EVEN
cg_return_widths_L3:
	unlk	a6
	rts
	EVEN
s_sum:
	link	a6,#0
	move.l	8(a6),d0
	add.l	#1,d0
	ext.l	d0
	EVEN
cg_return_widths_L4:
	unlk	a6
	rts
	EVEN
c_byte:
	link	a6,#0
	move.l	8(a6),a0
	move.b	(a0),d0
	ext.w	d0
	ext.l	d0
	EVEN
cg_return_widths_L5:
	unlk	a6
	rts
	EVEN
s_byte:
	link	a6,#0
	move.b	11(a6),d0
	ext.w	d0
	ext.l	d0
	EVEN
cg_return_widths_L6:
	unlk	a6
	rts
	EVEN
c_choose:
	link	a6,#0
	movem.l	#$1000,-(a7)
	move.l	8(a6),d3
	ble	cg_return_widths_L7
	move.l	d3,d0
	bra	cg_return_widths_L8
	EVEN
cg_return_widths_L7:
	move.l	#200,d0
	EVEN
cg_return_widths_L8:
	ext.w	d0
	ext.l	d0
	EVEN
cg_return_widths_L9:
	movem.l	(a7)+,#$0008
	unlk	a6
	rts
	EVEN
p_keep:
	link	a6,#0
	move.l	8(a6),d0
	add.l	#1,d0
	EVEN
cg_return_widths_L10:
	unlk	a6
	rts
	EVEN
l_keep:
	link	a6,#0
	move.l	#300,d0
	EVEN
cg_return_widths_L11:
	unlk	a6
	rts
;	global	c_const
;	global	s_const
;	global	c_param
;	global	s_sum
;	global	c_byte
;	global	s_byte
;	global	c_choose
;	global	p_keep
;	global	l_keep
	END
