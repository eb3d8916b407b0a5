/*
 * Includes b.h before declaring its own variable, nesting one level deeper.
 */
#include "b.h"
int from_a;
