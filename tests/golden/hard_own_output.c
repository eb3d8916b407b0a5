/*
 * Includes the assembly and listing files bearing its own name, then declares x.
 */
#include "hard_own_output.s"
#include "hard_own_output.lis"
int x;
