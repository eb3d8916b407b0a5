; $id mod_names
	EVEN
	EVEN
s:
	dc.l	mod_names_L1

	EVEN
mod_names_L1:
	dc.b	109,0
;	global	s
	END
