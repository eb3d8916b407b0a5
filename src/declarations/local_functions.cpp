// Functions declared inside a body: entered into the global table, as an
// extern declaration met there is, with every record they reach moved to
// the global pool so that they outlive the function.
#include "declarations/local_functions.h"

#include "declarations/declarations.h"
#include "driver/pools.h"
#include "output/asm_writer.h"
#include "source/reader.h"
#include "source/tokenizer.h"

BodyDeclaration body_declaration;

void reset_body_declaration() { body_declaration = BodyDeclaration{}; }

bool declares_body_function(const SymbolList* list) {
    if (!body_declaration.active || list != &local_symbols || !decl_type) return false;
    return decl_type->kind == TY_FUNCTION || decl_type->kind == TY_FUNCTION_DEF;
}

Type* global_type(Type* type) {
    if (!type || !in_local_pool(type)) return type;
    int saved = global_pool_active;
    global_pool_active++;
    // Field by field: the member list is rebuilt below, not copied.
    Type* copy = pool_new<Type>();
    copy->kind = type->kind;
    copy->no_load = type->no_load;
    copy->size = type->size;
    copy->bound = type->bound;
    copy->tag = type->tag;
    copy->base = global_type(type->base);
    if (type->tag && in_local_pool(type->tag)) copy->tag = save_string(type->tag);
    for (Symbol* member = type->members.head(); member; member = member->next) {
        const char* name = member->name ? save_string(member->name) : nullptr;
        Symbol* moved = new_symbol(name, member->storage_class, member->value, global_type(member->type));
        insert_symbol(moved, &copy->members);
    }
    global_pool_active = saved;
    return copy;
}

void declare_body_function(int storage_class) {
    if (storage_class == SC_STATIC || body_declaration.storage_word == TK_REGISTER) report_error(12);
    int saved = global_pool_active;
    global_pool_active++;
    Type* type = global_type(declared_function(decl_type));
    int global_class = storage_class == SC_STATIC ? SC_STATIC : SC_EXTERN;
    int value = global_class == SC_STATIC ? next_label++ : 0;
    insert_symbol(new_symbol(save_string(decl_name), global_class, value, type), &global_symbols);
    global_pool_active = saved;
}
