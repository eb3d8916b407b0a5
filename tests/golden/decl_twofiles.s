; $id decl_twofiles
	EVEN
	EVEN
shared:
	dc.l	5
	EVEN
decl_twofiles_L1:
	ds.b	1
	dc.b	0
	EVEN
kv:
	ds.b	2
	EVEN
tv:
	ds.b	4
;	global	shared
;	global	kv
;	global	tv
	END
