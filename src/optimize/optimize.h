// The optimizing mode (-O): rules over the whole instruction list of one
// function, run before the peephole pass and the writer. Without -O none
// of this runs and the output is the plain one.
#pragma once

extern bool optimize_enabled;
// The name of the function whose list is optimized next (null for a
// static one, which is called through a register).
extern const char* optimized_function_name;

// Rewrites the current function's instruction list in place.
void optimize_function();
// Between runs: the optimizer's own label numbers start again.
void reset_optimizer();
// The name (or, for a static function, the label) of the function whose
// list comes next: its body may be kept for the calls after it.
void note_function_name(const char* name, int label);
