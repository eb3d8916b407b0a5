// The cost side of the register choice under -O.
#pragma once

struct Statement;

// Whether the statements hold a loop (or a label a goto may return to).
bool has_loop(const Statement* list);
// Whether a candidate of a loop-free function is worth a register.
bool worth_register_without_loops(int address_count, int chosen_so_far);
