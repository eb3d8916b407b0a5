#include "declarations/symbols.h"

SymbolList global_symbols;
SymbolList local_symbols;
SymbolList tag_symbols;
static Type char_record = {TY_CHAR, 0, 1, {}, nullptr, nullptr, 0};
static Type int_record = {TY_LONG, 0, 4, {}, nullptr, nullptr, 0};
static Type stdconst_record = {TY_LONG, 1, 4, {}, nullptr, "stdconst", 0};
static Type string_record = {TY_POINTER, 1, 4, {}, &char_record, nullptr, 0};
static Type implicit_function_record = {TY_FUNCTION, 1, 0, {}, &int_record, nullptr, 0};
Type* const stdconst = &stdconst_record;
Type* const int_type = &int_record;
Type* const char_type = &char_record;
Type* const string_type = &string_record;
Type* const implicit_function_type = &implicit_function_record;
Type* new_type(int kind, int size) { return {}; }
char* save_string(const char* text) { return {}; }
int max(int a, int b) { return {}; }
int type_alignment(const Type* type) { return {}; }
Symbol* find_symbol(const char* name, Symbol* first) { return {}; }
Symbol* find_in_list(const char* name, SymbolList* list) { return {}; }
Symbol* lookup_symbol(const char* name) { return {}; }
bool insert_symbol(Symbol* symbol, SymbolList* list) { return {}; }
void empty_symbol_list(SymbolList* list) {}
Symbol* new_symbol(const char* name, int storage_class, int value, Type* type) { return {}; }
