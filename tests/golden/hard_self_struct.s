; $id hard_self_struct
	EVEN
	EVEN
n:
	dc.b	1,0
	dc.l	0
	EVEN
g:
	dc.b	120,0
	EVEN
up:
	ds.b	4
;	global	n
;	global	g
;	global	up
	END
