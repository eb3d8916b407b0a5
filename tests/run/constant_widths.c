/* Operators over constants alone, left apart by the folder (a comma's
 * value, the arms of a ?:, under an unsigned operator), are int
 * arithmetic: done in a long, whatever width each constant needs. So is
 * arithmetic on a truth value, the int 0 or 1 of a comparison of chars. */
#include "print.h"

long g, r;
unsigned u;
char c, n;
short gs;

main()
{
    u = 1;
    c = 0;
    n = 10;
    r = ((g, 23697) + 31406) <= 5;
    show("commasum", r);
    show("commadiv", ((g, 23697) + 31406) / 2 > 20000);
    show("bytemul", (u * ((11 * 15) > 0)) > 0);
    show("byteshift", !((5 ^ 10) << (2 ? 8 : 8)));
    show("wordmul", (u * (((0x1c7f & 9) * (~4332)) > 0)));
    show("armshift", (1 << ((c ? 0 : 'l') & 15)) ? 5 : 6);
    show("charcount", 1 << n);
    show("negsum", u * (-((g, 32767) + 1) < 0));
    show("armsum", (c ? 100 : 30000) + (c ? 100 : 30000));
    g = 100;
    gs = 5;
    show("commafactor", ((g - 'e') * (0, 128)) > gs); /* a shift of the long */
    c = 27;
    show("truthshift", (!(c == 'P')) << 14);           /* an int 1 shifted */
    show("cmpshift", ((c == 27) << ((~(c && 32)) & 15)) ? 0 : 1);
    n = 0;
    show("truthmul", 0 < ((~(c >= n)) * 22417));      /* -44834, a long */
    show("truthsum", ((c == 27) + (c == 27)) << 14);
    return 0;
}
