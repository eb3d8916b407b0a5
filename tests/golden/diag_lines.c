#include "sub/a.h"
#include "c.h"
#include "nowhere.h"
int total
int other;
f(x)
int x;
{
    x = x + 1;
    return x
}
g()
{
    return (1 + 2
        ;
}
h()
{
    return 1;
