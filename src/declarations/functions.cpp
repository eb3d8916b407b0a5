#include "declarations/functions.h"

void function_definition(Symbol* symbol) {}
Symbol* declare_implicit_param(const char* name) { return {}; }
void parse_function_body(Symbol* symbol) {}
void finish_function() {}
