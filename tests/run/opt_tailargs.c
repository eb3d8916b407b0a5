/* Calls of other functions just before the return (with -O jumps, the
   arguments stored in the caller's slots): even and odd, each a copy of
   the other's body but for its call of the function itself; with several
   arguments: those computed after their push in their own slot, swapped and
   computed ones (through scratch registers), a negated one, three
   rotated (three scratch registers), slots read only on the way to the
   call; near misses: more arguments than the function has, a slot read
   on another way only, and a parameter whose address is taken. The
   callees come after their callers (not copied). */
#include "print.h"

long seen;

even(n) long n; { if (n == 0) return 1; return odd(n - 1); }
odd(n) long n; { if (n == 0) return 0; return even(n - 1); }
ping(n, acc) long n, acc; { if (n <= 0) return acc; return pong(n - 1, acc + 2); }
pong(n, acc) long n, acc; { if (n <= 0) return -acc; return ping(n - 1, acc * 1 + 1); }
swapped(a, b) long a, b; { if (a == 0) return 0; return diff2(b + 1, a - 1); }
negated(a, b) long a, b; { if (a == 0) return 0; return diff2(a, -b); }
mixed(a, b) long a, b; { if (a == 0) return 0; return diff2(b, a + 3); }
rotated(a, b, c) long a, b, c; { if (a == 0) return 0; return diff3(c + 1, a & 7, b - 2); }
shared(a, b, c) long a, b, c; { if (a == 0) return 0; return diff3(b + 1, b | 16, a ^ 1); }
more(a) long a; { if (a == 0) return 0; return diff3(a + 1, a + 2, a + 3); }
taken(a, b) long a, b; { if (a == 0) return 0; return peek(&a, b + 1); }
before(n, s, k) long n, s, k; { if (n == 0) return s * k; return diff2(n - 1, s + k); }
elsewhere(n, s) long n, s; { if (n == 0) return s; return diff2(n - 1, 5); }

/* Defined after their callers: not copied into them. */
diff2(a, b) long a, b; { seen += a; printn(b); putchar(' '); return a * 100 + b; }
diff3(a, b, c) long a, b, c; { seen += a; printn(b); putchar(' '); return a * 10000 + b * 100 + c; }
peek(p, b) long *p, b; { seen = *p; return b; }

main()
{
    show("even", even(5001));
    show("odd", odd(5001));
    show("ping", ping(7, 0));
    show("ping1000", ping(1000, 5));
    show("pong", pong(6, 1));
    show("swapped", swapped(5, 9));
    show("negated", negated(4, 6));
    show("mixed", mixed(2, 8));
    show("rotated", rotated(12, 34, 56));
    show("shared", shared(3, 4, 5));
    show("more", more(10));
    show("taken", taken(6, 7));
    show("before", before(3, 4, 5));
    show("before0", before(0, 4, 5));
    show("elsewhere", elsewhere(8, 9));
    show("seen", seen);
    return 0;
}
