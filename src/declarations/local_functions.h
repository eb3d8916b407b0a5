// Functions declared among the declarations at the start of a body
// (`char *malloc();`, `int k, partition();`): such a declaration names the
// file-level function, as an `extern` one does, and never takes a frame
// slot.
#pragma once
#include "declarations/symbols.h"

// While the declarations at the start of a function body are read: set,
// with the storage-class word that began the declaration being read
// (TK_REGISTER, TK_STATIC, or 0 for none).
struct BodyDeclaration {
    bool active;
    int storage_word;
};
extern BodyDeclaration body_declaration;
// Not inside the declarations of a body.
void reset_body_declaration();

// True when the declarator just read (decl_name, decl_type) into `list`
// declares a function inside a body.
bool declares_body_function(const SymbolList* list);
// Enters that function into the global table, its records in the global
// pool. `static` and `register` are not allowed on it (error 12); a
// `static` one is still entered as a static function, whose label number
// a later file-level definition keeps.
void declare_body_function(int storage_class);
// The type as a record of the global pool: the nodes of the chain that lie
// in the local pool (and the members of a local structure or union they
// reach) are copied, the rest is shared.
Type* global_type(Type* type);
