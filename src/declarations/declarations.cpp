#include "declarations/declarations.h"

Type* decl_type;
Type* decl_innermost;
const char* decl_name;
int32_t data_offset;
int32_t frame_size;
void parse_translation_unit() {}
void parse_declarations(int context) {}
int parse_declaration(SymbolList* list, int storage_class, int offset_base, int aggregate_kind) { return {}; }
void parse_type_specifier(SymbolList* list) {}
void parse_declarator() {}
bool starts_declarator(int token) { return {}; }
