// Initialized and reserved data of file-level and static objects, and the
// constant reader used for bounds, initializers and case values.
#pragma once
#include "declarations/symbols.h"

void define_data(Symbol* symbol);
int parse_initializer(Type* type);
int init_array(Type* type);
int init_struct(Type* type);
int init_pointer();
int init_scalar(Type* type);
int32_t constant_value();
void skip_initializer_rest();
