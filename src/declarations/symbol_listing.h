// Symbol table listing, and the global lines of the assembly file.
#pragma once
#include "declarations/symbols.h"

void list_symbols(SymbolList* list, int depth);
void list_symbol(Symbol* symbol, int depth);
void list_class_name(int storage_class);
void list_type(const Type* type);
void list_undefined_labels(SymbolList* list);
