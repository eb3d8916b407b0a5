/* 32-bit arithmetic for pass68 programs, whose * and / are the 68000's
   16-bit muls and divs: mul32(a, b), div32(a, b), mod32(a, b) (signed),
   udiv32(a, b) and umod32(a, b) (unsigned), all returning int. The
   va_list of the printf family is a pointer to the first of the longs
   that follow the format. */
#define va_list int *
