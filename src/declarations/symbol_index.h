// Name index kept beside a symbol list: a hash from name to symbol that
// answers what a walk of the list would answer, so that tables with tens of
// thousands of names are searched in constant time. Lists stay the order of
// record; the index is only a shortcut and is rebuilt whenever the list
// has changed behind its back.
#pragma once
#include "declarations/symbols.h"

// Lists shorter than this are walked; a longer one gets an index.
constexpr int INDEX_THRESHOLD = 8;

// The index of `list` when it reflects the list as it stands, else null
// (a stale or foreign index is dropped from the list).
SymbolIndex* current_index(SymbolList* list);
// Builds the index of a list from its symbols.
SymbolIndex* build_index(SymbolList* list);
Symbol* index_find(SymbolIndex* index, const char* name);
// Records that `symbol` was appended to the indexed list.
void index_append(SymbolIndex* index, SymbolList* list, Symbol* symbol);
// Frees the index of `list`, if the list owns one, and clears the pointer.
void drop_index(SymbolList* list);
