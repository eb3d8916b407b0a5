; $id decl_designed
	EVEN
	EVEN
e:
	ds.b	4
	EVEN
lp:
	ds.b	4
	EVEN
n:
	ds.b	8
	EVEN
c.fp:
	ds.b	4

	EVEN
g:
	link	a6,#0
	move.l	#g,c.fp
	move.l	#g,c.fp
	move	#0,d0
	EVEN
decl_designed_L1:
	unlk	a6
	rts
;	global	e
;	global	f
;	global	lp
;	global	n
;	global	c.fp
;	global	g
	END
