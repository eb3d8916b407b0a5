/*
 * Gotos name one label that exists and three that do not, first being named twice, after a long
 * sum.
 */
#include "labels.h"
f()
{
    shared = more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more + more;
    goto first;
    goto later;
    goto first;
later:
    goto second;
}
g() { goto third; }
