; $id src_pieces
	EVEN
	EVEN
g:
	ds.b	4
	EVEN
kkkkkkkkkkkkkkkkkkk:
	ds.b	4
;	global	g
;	global	kkkkkkkkkkkkkkkkkkk
	END
