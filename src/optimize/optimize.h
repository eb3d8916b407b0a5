// The optimizing mode (-O): rules over the whole instruction list of one
// function, run before the peephole pass and the writer. Without -O none
// of this runs and the output is the plain one.
#pragma once

extern bool optimize_enabled;
// The function whose list is optimized next: its name, or for a static
// one (called by its label) null and its label; -1 for the others.
extern const char* optimized_function_name;
extern int optimized_function_label;

// Rewrites the current function's instruction list in place.
void optimize_function();
// Between runs: the optimizer's own label numbers start again.
void reset_optimizer();
// Names the function whose list comes next (the two above): its calls of
// itself are found by it, and its body may be kept for the calls after it.
void note_function_name(const char* name, int label);
