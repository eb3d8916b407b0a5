/* Mutual recursion through tail calls. With -O the later function of a
   pair jumps to a copy of the earlier one, whose jump back branches to
   the later one's entry; in the loop so made the parameters are kept in
   scratch registers: a loop that leaves by a jump to a third function
   with the parameters it changed, a loop tested by compares. Near
   misses: three parameters (they stay in memory), a loop that stores
   into a global and leaves by a jump (the same), a char parameter, a
   parameter whose address is taken, an earlier function that calls
   another, a cycle of three. The loops of self tail calls keep their
   parameters in registers too: an accumulator changed in place, a signed
   test after a subtraction, a loop left by a jump; near misses: three
   parameters, a call in the loop. The third functions come after their
   callers (not copied into them). */
#include "print.h"

long total, last;

down(n, acc) long n, acc; { if (n == 0) return acc; if ((n & 63) == 0) return report(n, acc + 1); return up(n - 1, acc + 3); }
up(n, acc) long n, acc; { if (n == 0) return -acc; return down(n - 1, acc + 5); }
gs_a(n, acc) long n, acc; { if (n == 0) return acc; if ((n & 15) == 0) return report(n, acc); last = n; return gs_b(n - 1, acc + 1); }
gs_b(n, acc) long n, acc; { if (n == 0) return -acc; return gs_a(n - 1, acc + 2); }
lo(n) long n; { if (n < 3) return n; return hi(n - 2); }
hi(n) long n; { if (n < 5) return -n; return lo(n - 1); }
tri_a(n, x, y) long n, x, y; { if (n == 0) return x - y; return tri_b(n - 1, y + 1, x); }
tri_b(n, x, y) long n, x, y; { if (n == 0) return x + y * 3; return tri_a(n - 1, x, y + 2); }
ch_a(n, c) long n; char c; { if (n == 0) return c; return ch_b(n - 1, c + 1); }
ch_b(n, c) long n; char c; { if (n == 0) return -c; return ch_a(n - 1, c ^ 3); }
ad_a(n) long n; { long *p; p = &n; if (*p == 0) return 7; return ad_b(*p - 1); }
ad_b(n) long n; { if (n == 0) return 8; return ad_a(n - 1); }
ca_a(n) long n; { if (n == 0) return 0; putchar('.'); return ca_b(n - 1); }
ca_b(n) long n; { if (n == 0) return 1; putchar(','); return ca_a(n - 1); }
cy_a(n) long n; { if (n == 0) return 1; return cy_b(n - 1); }
cy_b(n) long n; { if (n == 0) return 2; return cy_c(n - 1); }
cy_c(n) long n; { if (n == 0) return 3; return cy_a(n - 1); }
acc(n, a) long n, a; { if (n == 0) return a; return acc(n - 1, a + n); }
accs(n, a) long n, a; { if (n <= 0) return a; return accs(n - 2, a * 1 + n); }
leave(n, a) long n, a; { if (n < 3) return report(n, a); return leave(n - 2, a + n); }
three(n, a, b) long n, a, b; { if (n == 0) return a - b; return three(n - 1, b, a + n); }
calls(n, a) long n, a; { if (n == 0) return a; putchar('0' + n % 10); return calls(n - 1, a + 1); }

report(n, acc) long n, acc; { total += acc; return n * 1000 + acc; }

main()
{
    show("down", down(10, 0));
    show("down100", down(100, 1));
    show("up130", up(130, 2));
    show("up15000", up(15000, 3));
    show("up65", up(65, 4));
    show("up1001", up(1001, 1));
    show("gs_b", gs_b(101, 1));
    show("last", last);
    show("lo", lo(10001));
    show("hi", hi(4));
    show("hi7", hi(7));
    show("tri_a", tri_a(301, 1, 2));
    show("tri_b", tri_b(6, 10, 20));
    show("ch_a", ch_a(30, 'a'));
    show("ch_b", ch_b(5, 'z'));
    show("ad_a", ad_a(301));
    show("ad_b", ad_b(300));
    show("ca_a", ca_a(5));
    show("ca_b", ca_b(6));
    show("cy_a", cy_a(301));
    show("cy_c", cy_c(7));
    show("acc", acc(300, 7));
    show("acc0", acc(0, 7));
    show("accs", accs(99, 1));
    show("accs0", accs(-4, 1));
    show("leave", leave(101, 2));
    show("leave4", leave(4, 2));
    show("three", three(51, 1, 2));
    show("calls", calls(12, 3));
    show("total", total);
    return 0;
}
