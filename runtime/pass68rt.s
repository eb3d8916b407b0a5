| Run-time support for programs compiled by pass68, as a static Linux m68k
| program (GNU as syntax, plain 68000 instructions).
|
| Calling convention of the compiled code: arguments pushed as longs, last
| argument first; the caller removes them; the result is in d0; d0-d2/a0-a1
| may change, every other register is preserved. The routines below also
| keep d2 (code compiled by GCC expects it preserved).
|
| exit, putchar and getchar are weak: the C library (libpass68.a) has
| buffered ones, which take their place in a program that uses its streams
| (printf, puts, fopen, ...), so that all of the program's output goes
| through one buffer. A program that does not keeps these.

	.text

| _start: call main(argc, argv) and exit with its result. The kernel leaves
| argc at the top of the stack and the argument pointers (ending with a null
| pointer) right above it, then the environment's (ending the same way),
| which environ points to.
	.globl	_start
_start:
	lea	4(%sp),%a0		| argv
	move.l	%a0,-(%sp)
	move.l	4(%sp),-(%sp)		| argc
	move.l	(%sp),%d0
	lsl.l	#2,%d0
	lea	4(%a0,%d0.l),%a1	| past argv's null pointer
	move.l	%a1,environ
	jsr	main
	move.l	%d0,-(%sp)
	jsr	exit

| environ: the environment, an array of "NAME=value" strings ending with a
| null pointer.
	.globl	environ
	.even
environ:
	.long	0

| exit(status)
	.globl	exit
	.weak	exit
exit:
	move.l	4(%sp),%d1
	moveq	#1,%d0			| __NR_exit
	trap	#0

| putchar(c): writes the low byte of c to standard output; returns c.
	.globl	putchar
	.weak	putchar
putchar:
	movem.l	%d2-%d3,-(%sp)
	moveq	#4,%d0			| __NR_write
	moveq	#1,%d1			| standard output
	lea	15(%sp),%a0		| low byte of the argument
	move.l	%a0,%d2
	moveq	#1,%d3
	trap	#0
	movem.l	(%sp)+,%d2-%d3
	move.l	4(%sp),%d0
	rts

| getchar(): the next byte of standard input (0-255), or -1 at its end.
	.globl	getchar
	.weak	getchar
getchar:
	movem.l	%d2-%d3,-(%sp)
	clr.l	-(%sp)			| one-long buffer
	moveq	#3,%d0			| __NR_read
	moveq	#0,%d1			| standard input
	lea	3(%sp),%a0
	move.l	%a0,%d2
	moveq	#1,%d3
	trap	#0
	cmp.l	#1,%d0
	bne	1f
	move.l	(%sp)+,%d0
	bra	2f
1:	addq.l	#4,%sp
	moveq	#-1,%d0
2:	movem.l	(%sp)+,%d2-%d3
	rts

| The switch dispatcher. Entered by jsr with the selector in d0; the table
| of {code address, value} longs starts at the return address. The first
| entry whose value equals d0 is taken; the entry whose address is 0 ends
| the table and holds the default address. The return address is dropped:
| the case code goes on as code of the calling function.
	.globl	c.switch
c.switch:
	move.l	(%sp)+,%a0
1:	move.l	(%a0)+,%d1
	beq	2f
	cmp.l	(%a0)+,%d0
	bne	1b
	move.l	%d1,%a0
	jmp	(%a0)
2:	move.l	(%a0),%a0
	jmp	(%a0)
