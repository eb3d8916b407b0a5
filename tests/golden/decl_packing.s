; $id decl_packing
	EVEN
	EVEN
b13:
	dc.b	1,2,3,4,5,6,7,8,9,10,11,12
	dc.b	13,0
	EVEN
w9:
	dc.w	1,2,3,4,5,6,7,8
	dc.w	9
	EVEN
l6:
	dc.l	1,2,3,4,5
	dc.l	6
	EVEN
s7:
	dc.l	decl_packing_L1,decl_packing_L2,decl_packing_L3,decl_packing_L4,decl_packing_L5,decl_packing_L6,decl_packing_L7
	dc.l	decl_packing_L8
	EVEN
cb:
	dc.b	255,0
	EVEN
sw:
	dc.w	65535
	EVEN
ll:
	dc.l	-1
	EVEN
addr:
	dc.l	ll+0,ll-8,ll+0
	dc.l	cb+0,b13+100,ll+0
	EVEN
ms:
	dc.b	1,0
	dc.w	2
	dc.b	3,0
	dc.l	4

	EVEN
decl_packing_L8:
	dc.b	104,0
	EVEN
decl_packing_L7:
	dc.b	103,0
	EVEN
decl_packing_L6:
	dc.b	102,0
	EVEN
decl_packing_L5:
	dc.b	101,0
	EVEN
decl_packing_L4:
	dc.b	100,0
	EVEN
decl_packing_L3:
	dc.b	99,0
	EVEN
decl_packing_L2:
	dc.b	98,0
	EVEN
decl_packing_L1:
	dc.b	97,0
;	global	b13
;	global	w9
;	global	l6
;	global	s7
;	global	cb
;	global	sw
;	global	ll
;	global	addr
;	global	ms
	END
