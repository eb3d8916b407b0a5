// Symbol names in the assembly text. A C name that a Motorola-style
// assembler would read as a register (d0, a7, sp, pc, sr, ...) is written
// with the mark "c%" before it, the form of C names that are no plain
// assembler names (like the run-time's c%switch); pass68-gas turns it back
// into the bare name, which GNU as takes for a symbol.
#pragma once
#include <cstddef>

// True when `name` is spelled like a register of the 68000 family (in any
// letter case).
bool names_a_register(const char* name, size_t length);

// Stages `name` in the text being written (inside text_begin/text_end),
// marked when it names a register.
void text_symbol_name(const char* name);
