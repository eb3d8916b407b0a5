; $id fn_order
	EVEN
	EVEN
x:
	dc.l	1

	EVEN
	EVEN
fn_order_L1:
	dc.b	65,0
	EVEN
fn_order_L2:
	ds.b	4

	EVEN
f:
	link	a6,#0
	EVEN
fn_order_L3:
	unlk	a6
	rts
	EVEN
g:
	link	a6,#0
	EVEN
fn_order_L4:
	unlk	a6
	rts
	EVEN
	EVEN
y:
	ds.b	4
;	global	x
;	global	f
;	global	g
;	global	y
	END
