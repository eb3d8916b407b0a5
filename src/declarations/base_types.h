// Type specifiers: the one type keyword of a declaration, and the
// structure, union and enumeration specifiers with their tags.
#pragma once
#include "declarations/symbols.h"

// After `enum`: a tag, an enumerator list, or both.
void parse_enum(SymbolList* list);
// The identifiers of an enumerator list up to its '}'.
void parse_enum_list(SymbolList* list);
// After `struct` or `union` (kind TY_STRUCT or TY_UNION).
void parse_struct_union(int kind);
// The member declarations after '{', up to and including the '}'.
void parse_members(Type* type, int kind);
// Member lists being read, one per nesting level.
extern int aggregate_depth;
// No member list being read.
void reset_base_types();
// True while the member list of this structure or union is being read: an
// object of that type (or an array of it) would contain itself.
bool is_open_aggregate(const Type* type);
