; $id fn_stale
;	global	g
	END
