/* Values held in temporaries across a call: saved before the arguments are
   pushed and popped by their owners afterwards, newest first, whatever the
   mix of data and address temporaries. */
#include "print.h"

long arr[8] = { 3, 40, 500, 6000, 70000, 800000, 9000000, 1 };
long *p;
char bytes[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };

one() { return 1; }
id(x) long x; { return x; }
add2(a, b) long a, b; { return a + b; }

/* A data temporary older than an address temporary. */
older_data(y)
long y;
{
    return y + *(p + one());
}

/* Both orders side by side, and several of each kind. */
mixed(y, z)
long y, z;
{
    return y + p[one()] + (z + p[id(2)]) * 2;
}

/* Calls in the arguments of a call. */
nested(y, z)
long y, z;
{
    return add2(y + p[one()], z + p[add2(one(), id(1))]);
}

/* Calls on one path of a condition inside an expression. */
conditional(y, c)
long y, c;
{
    return y + (c ? p[one()] : p[3]) + (c && p[id(4)] ? 10 : 20);
}

/* A data temporary saved by the rotation before the call saves an older
   address temporary. */
deep(x, y, z, w)
long x, y, z, w;
{
    return *(p + (x + (y + (z + (w + one())))));
}

deeper(x, y, z, w)
long x, y, z, w;
{
    return x + bytes[y + *(p + (z + (w + (x + id(4) - 7))))];
}

main()
{
    p = arr;
    show("older_data", older_data(8));
    show("mixed", mixed(1, 2));
    show("nested", nested(5, 6));
    show("conditional 1", conditional(7, 1));
    show("conditional 0", conditional(7, 0));
    show("deep", deep(1, 1, 1, 1));
    show("deeper", deeper(1, 1, 1, 1));
    return 0;
}
