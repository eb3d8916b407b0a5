; $id decl_data
	EVEN
	EVEN
c:
	ds.b	1
	dc.b	0
	EVEN
i:
	dc.l	5
	EVEN
s:
	dc.w	1,2
	ds.b	2
	EVEN
str:
	dc.b	104,101,108,108,111,0
	ds.b	4
	EVEN
p1:
	dc.b	1,0
	dc.l	2
	EVEN
p2:
	dc.b	1
	ds.b	5
	EVEN
ip:
	dc.l	i+4
	EVEN
iq:
	dc.l	i-4
	EVEN
ir:
	dc.l	i+0
	EVEN
decl_data_L1:
	dc.l	0
	EVEN
c.sp:
	dc.l	decl_data_L1+0
	EVEN
msg:
	dc.l	decl_data_L2
	EVEN
u:
	EVEN
big:
	dc.b	1,2,3

	EVEN
decl_data_L2:
	dc.b	104,105,0
;	global	c
;	global	i
;	global	s
;	global	str
;	global	p1
;	global	p2
;	global	ip
;	global	iq
;	global	ir
;	global	c.sp
;	global	msg
;	global	u
;	global	big
	END
