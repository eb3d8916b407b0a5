// Name index owned by a long symbol list: a hash from name to symbol that
// answers what a walk of the list would answer, so that tables with tens of
// thousands of names are searched in constant time. Lists stay the order of
// record; the index is only a shortcut, built by insert_symbol when a list
// grows past INDEX_THRESHOLD, kept up by every insert and freed when the
// list is emptied (symbols.cpp is its only user).
#pragma once
#include "declarations/symbols.h"

// Lists shorter than this are walked; a longer one gets an index.
constexpr int INDEX_THRESHOLD = 8;

// The index of the symbols from `first` on. `table` is set for the lists
// that are emptied (the four tables), clear for member lists, which die
// with their pool (release_member_indexes).
SymbolIndex* build_index(Symbol* first, bool table);
Symbol* index_find(SymbolIndex* index, const char* name);
// Records that `symbol` was appended to the indexed list.
void index_append(SymbolIndex* index, Symbol* symbol);
// Frees an index (null: nothing).
void destroy_index(SymbolIndex* index);
