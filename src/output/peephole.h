// Peephole optimizer: one pass over a function's instruction list, then
// the list is written and emptied.
#pragma once

void flush_instructions();
void peephole_pass();
