// Whether a function's returns hand a value back in d0.
#pragma once

struct Statement;

// Set for each function before its code is made: false when no return of
// it gives a value (and it is not main, whose d0 is the exit status), so
// that d0 is dead at its returns. True without -O.
extern bool result_read_at_return;

// Whether any `return` among the statements has a value.
bool returns_value(const Statement* list);
