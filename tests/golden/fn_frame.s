; $id fn_frame

	EVEN
	EVEN
fn_frame_L1:
	dc.l	5

	EVEN
f:
	link	a6,#-6
	bra	fn_frame_L2
	EVEN
fn_frame_L2:
	EVEN
fn_frame_L4:
	unlk	a6
	rts
;	global	f
	END
