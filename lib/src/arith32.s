| 32-bit multiply, divide and remainder for pass68 programs (GNU as syntax,
| plain 68000). The compiler's * and / use the 68000's 16-bit muls and divs;
| C code that needs full 32-bit results calls these by name:
|
|   mul32(a, b)    a * b, the low 32 bits (signed and unsigned alike)
|   div32(a, b)    a / b, signed, the quotient truncated toward zero
|   mod32(a, b)    a % b, signed, with the sign of a
|   udiv32(a, b)   a / b, unsigned
|   umod32(a, b)   a % b, unsigned
|
| Arguments are longs on the stack (the first at 4(sp)), the result is in
| d0; every register but d0, d1, a0 and a1 is kept. A divisor of 0 raises
| the 68000's divide-by-zero exception (the program gets SIGFPE), as the
| host's division does.

	.text

	.globl	mul32
mul32:
	move.l	%d2,-(%sp)
	move.l	8(%sp),%d0		| a
	move.l	12(%sp),%d1		| b
	move.l	%d0,%d2
	swap	%d2
	mulu	%d1,%d2			| a.hi * b.lo
	swap	%d1
	mulu	%d0,%d1			| b.hi * a.lo
	add.w	%d1,%d2			| the cross terms, low 16 bits
	swap	%d2
	clr.w	%d2			| shifted to the high word
	move.l	12(%sp),%d1
	mulu	%d1,%d0			| a.lo * b.lo
	add.l	%d2,%d0
	move.l	(%sp)+,%d2
	rts

| pass68_udivmod: d0 / d1, unsigned; out: d0 quotient, d1 remainder.
pass68_udivmod:
	cmp.l	#0xffff,%d1
	bhi	3f
	tst.w	%d1
	bne	1f
	divu	%d1,%d0			| divisor 0: the exception
1:	movem.l	%d2-%d3,-(%sp)		| divisor of 16 bits: two divu steps
	move.l	%d0,%d2
	clr.w	%d2
	swap	%d2			| the high word of the dividend
	divu	%d1,%d2			| d2 = remainder : high quotient
	move.w	%d2,%d3
	swap	%d3
	move.w	%d0,%d2			| remainder : low word of the dividend
	divu	%d1,%d2			| d2 = remainder : low quotient
	move.w	%d2,%d3
	clr.w	%d2
	swap	%d2
	move.l	%d3,%d0
	move.l	%d2,%d1
	movem.l	(%sp)+,%d2-%d3
	rts
3:	movem.l	%d2-%d3,-(%sp)		| divisor above 16 bits: bit by bit
	moveq	#0,%d2			| the partial remainder
	moveq	#31,%d3
4:	add.l	%d0,%d0			| the next dividend bit into X
	addx.l	%d2,%d2
	bcs	5f			| beyond 32 bits: above any divisor
	cmp.l	%d1,%d2
	bcs	6f
5:	sub.l	%d1,%d2
	addq.l	#1,%d0			| a quotient bit
6:	dbra	%d3,4b
	move.l	%d2,%d1
	movem.l	(%sp)+,%d2-%d3
	rts

	.globl	udiv32
udiv32:
	move.l	4(%sp),%d0
	move.l	8(%sp),%d1
	bsr	pass68_udivmod
	rts

	.globl	umod32
umod32:
	move.l	4(%sp),%d0
	move.l	8(%sp),%d1
	bsr	pass68_udivmod
	move.l	%d1,%d0
	rts

| pass68_sdivmod: 4(sp) and 8(sp) of the caller's caller divided as signed
| longs; out: d0 quotient, d1 remainder. a0 is used as scratch.
	.globl	div32
div32:
	bsr	pass68_sdivmod
	rts

	.globl	mod32
mod32:
	bsr	pass68_sdivmod
	move.l	%d1,%d0
	rts

pass68_sdivmod:
	move.l	%d2,-(%sp)
	move.l	12(%sp),%d0		| a
	move.l	16(%sp),%d1		| b
	moveq	#0,%d2			| bit 0: negate the quotient; bit 1: the remainder
	tst.l	%d0
	bpl	1f
	neg.l	%d0
	moveq	#3,%d2
1:	tst.l	%d1
	bpl	2f
	neg.l	%d1
	eor.w	#1,%d2
2:	bsr	pass68_udivmod
	btst	#0,%d2
	beq	3f
	neg.l	%d0
3:	btst	#1,%d2
	beq	4f
	neg.l	%d1
4:	move.l	(%sp)+,%d2
	rts
