// Function definitions: parameters and their frame offsets, the body's
// declarations, the label, the statements, and the end-of-function listing.
#pragma once
#include "declarations/symbols.h"

void function_definition(Symbol* symbol);
Symbol* declare_implicit_param(const char* name);
void parse_function_body(Symbol* symbol);
void finish_function();
// No function definition being compiled.
void reset_functions();
