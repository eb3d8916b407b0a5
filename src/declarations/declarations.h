// Declaration parser: the top of the one pass. Reads declarations into
// types and symbols and lays out file-level data.
#pragma once
#include "declarations/symbols.h"

enum DeclContext : int {
    DC_FILE = 0,
    DC_BODY = 1,
    DC_PARAMETERS = 2,
};

extern Type* decl_type;
extern Type* decl_innermost;
extern const char* decl_name;
extern int32_t data_offset;   // never reset during a run
extern int32_t frame_size;

// True from the start of a function definition to its end (parameters and
// body). A definition is never started while this is set.
extern bool function_in_progress;

// Stars, array bounds and parenthesis levels one declarator may hold; and
// the nesting of structure and union member lists. Deeper input is
// reported (error 6) and skipped, so the recursive parsers and everything
// that walks a type chain stay within the host stack.
constexpr int DECLARATOR_LIMIT = 500;
constexpr int AGGREGATE_NESTING_LIMIT = 500;

// No declaration or function in progress. `whole_run` also puts the data
// offset back to 0; between source files it goes on.
void reset_declarations(bool whole_run);
// No declarator being read (declarators.cpp).
void reset_declarators();

void parse_translation_unit();
void parse_declarations(int context);
int parse_declaration(SymbolList* list, int storage_class, int offset_base, int aggregate_kind);
// `list` receives enumeration constants; null inside casts and sizeof.
void parse_type_specifier(SymbolList* list);
void parse_declarator();
bool starts_declarator(int token);
