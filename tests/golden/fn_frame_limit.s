; $id fn_frame_limit

	EVEN
fits:
	link	a6,#-32768
	movem.l	#$1000,-(a7)
	move	#1,d3
	move.l	d3,d0
	EVEN
fn_frame_limit_L1:
	movem.l	(a7)+,#$0008
	unlk	a6
	rts
	EVEN
over:
	link	a6,#-32772
	movem.l	#$1000,-(a7)
	move	#1,d3
	move.l	d3,d0
	EVEN
fn_frame_limit_L2:
	movem.l	(a7)+,#$0008
	unlk	a6
	rts
;	global	fits
;	global	over
	END
