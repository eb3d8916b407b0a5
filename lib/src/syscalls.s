| System calls of the C library for pass68 programs: static Linux m68k
| programs on a plain 68000 (GNU as syntax).
|
| The m68k Linux convention: the call number in d0, the arguments in d1-d5,
| trap #0, the result in d0. A result from -4095 to -1 is an error: its
| negation is stored in errno and the call returns -1.
|
| Each call has a name of the library's own (_read, ...), which the library
| uses, and a weak alias with its usual name (read, ...): a program may
| define its own read without clashing, and the library keeps the system's.
| The wrappers keep every register but d0, d1, a0 and a1.

	.text

	.globl	errno
	.even
errno:	.long	0

| pass68_sys: d0 = call number; the wrapper's first three arguments are at
| 8(sp), 12(sp) and 16(sp) (above this routine's and the wrapper's return
| addresses).
pass68_sys:
	movem.l	%d2-%d3,-(%sp)
	move.l	16(%sp),%d1
	move.l	20(%sp),%d2
	move.l	24(%sp),%d3
	trap	#0
	movem.l	(%sp)+,%d2-%d3
	cmp.l	#-4095,%d0
	bcs	1f
	neg.l	%d0
	move.l	%d0,errno
	moveq	#-1,%d0
1:	rts

| _exit(status): ends the process at once, without flushing streams.
	.globl	_exit
_exit:
	move.l	4(%sp),%d1
	moveq	#1,%d0
	trap	#0

| _read(fd, buf, n), _write(fd, buf, n): bytes moved, or -1.
	.globl	_read
	.weak	read
	.set	read,_read
_read:
	moveq	#3,%d0
	bsr	pass68_sys
	rts

	.globl	_write
	.weak	write
	.set	write,_write
_write:
	moveq	#4,%d0
	bsr	pass68_sys
	rts

| _open(name, flags, mode): a descriptor, or -1.
	.globl	_open
	.weak	open
	.set	open,_open
_open:
	moveq	#5,%d0
	bsr	pass68_sys
	rts

| _close(fd): 0, or -1.
	.globl	_close
	.weak	close
	.set	close,_close
_close:
	moveq	#6,%d0
	bsr	pass68_sys
	rts

| _lseek(fd, offset, whence): the new offset, or -1.
	.globl	_lseek
	.weak	lseek
	.set	lseek,_lseek
_lseek:
	moveq	#19,%d0
	bsr	pass68_sys
	rts

| _ioctl(fd, request, arg): 0 or a request's result, or -1.
	.globl	_ioctl
	.weak	ioctl
	.set	ioctl,_ioctl
_ioctl:
	moveq	#54,%d0
	bsr	pass68_sys
	rts

| _brk(addr): the program break after the call (the old one when the
| system refuses to move it); _brk(0) asks for the current one.
	.globl	_brk
_brk:
	moveq	#45,%d0
	bsr	pass68_sys
	rts
