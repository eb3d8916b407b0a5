// Initialized and reserved data of file-level and static objects, and the
// constant reader used for bounds, initializers and case values.
#pragma once
#include "declarations/symbols.h"

// Nested initializers read by parse_initializer. Types nest without bound
// (each structure may hold the one defined before it), so the recursion
// over them is bounded here: an element deeper than this is error 6 and is
// skipped, a brace list through its '}'.
constexpr int INITIALIZER_NESTING_LIMIT = 500;

void define_data(Symbol* symbol);
int parse_initializer(Type* type);
int init_array(Type* type);
int init_struct(Type* type);
int init_pointer();
int init_scalar(Type* type);
int32_t constant_value();
void skip_initializer_rest();
// No initializer being read.
void reset_initializers();
