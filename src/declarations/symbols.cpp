// Types and symbols: the makers, the alignment rule, and the search and
// insertion of symbol lists.
#include "declarations/symbols.h"

#include <cstring>

#include "declarations/symbol_index.h"
#include "driver/pools.h"
#include "source/directives.h"
#include "source/reader.h"

SymbolList global_symbols;
SymbolList local_symbols;
SymbolList tag_symbols;
static Type char_record = {TY_CHAR, 0, 1, 0, {}, nullptr, nullptr};
static Type int_record = {TY_LONG, 0, 4, 0, {}, nullptr, nullptr};
static Type stdconst_record = {TY_LONG, 1, 4, 0, {}, nullptr, "stdconst"};
static Type string_record = {TY_POINTER, 1, 4, 0, {}, &char_record, nullptr};
static Type implicit_function_record = {TY_FUNCTION, 1, 0, 0, {}, &int_record, nullptr};
Type* const stdconst = &stdconst_record;
Type* const int_type = &int_record;
Type* const char_type = &char_record;
Type* const string_type = &string_record;
Type* const implicit_function_type = &implicit_function_record;

// The plain types a type specifier names. A declaration's base type is
// never changed by its declarators (they build their own pointer, array
// and function records on top of it), so one record of each serves every
// declaration: a file of ten thousand `long` globals would otherwise keep
// ten thousand copies of `long` to its end.
namespace {

constexpr int PLAIN_KINDS = 6;
Type plain_records[PLAIN_KINDS] = {
    {TY_LONG, 0, 4, 0, {}, nullptr, nullptr},     {TY_CHAR, 0, 1, 0, {}, nullptr, nullptr},
    {TY_SHORT, 0, 2, 0, {}, nullptr, nullptr},    {TY_UNSIGNED, 0, 4, 0, {}, nullptr, nullptr},
    {TY_FLOAT, 0, 4, 0, {}, nullptr, nullptr},    {TY_DOUBLE, 0, 8, 0, {}, nullptr, nullptr},
};

// Functions returning a plain type are shared the same way, declared and
// defined apart: every function of a file would otherwise keep its own
// record to the file's end. Made when first asked for.
Type function_records[PLAIN_KINDS][2];

int plain_index(const Type* type) {
    if (type < plain_records || type >= plain_records + PLAIN_KINDS) return -1;
    return static_cast<int>(type - plain_records);
}

}  // namespace

Type* plain_type(int kind) {
    for (Type& record : plain_records)
        if (record.kind == kind) return &record;
    return &plain_records[0];
}

Type* function_type(int kind, Type* base) {
    int plain = plain_index(base);
    if (plain < 0) {
        Type* function = new_type(kind, 0);
        function->no_load = 1;
        function->base = base;
        return function;
    }
    Type* shared = &function_records[plain][kind == TY_FUNCTION_DEF ? 1 : 0];
    if (!shared->base) {
        shared->kind = static_cast<TypeKind>(kind);
        shared->no_load = 1;
        shared->base = base;
    }
    return shared;
}

Type* declared_function(Type* function) {
    if (function->kind != TY_FUNCTION_DEF) return function;
    int plain = plain_index(function->base);
    if (plain >= 0 && function == &function_records[plain][1]) return function_type(TY_FUNCTION, function->base);
    function->kind = TY_FUNCTION;
    return function;
}

Type* new_type(int kind, int size) {
    Type* type = pool_new<Type>();
    type->kind = static_cast<TypeKind>(kind);
    type->size = size;
    return type;
}

char* save_string(const char* text) {
    if (!text) text = "";
    size_t length = strlen(text);
    char* copy = static_cast<char*>(pool_alloc(static_cast<int>(length + 1)));
    memcpy(copy, text, length + 1);
    return copy;
}

int max(int a, int b) { return a > b ? a : b; }

int type_alignment(const Type* type) {
    // An array is aligned as its element; look through every array level.
    while (type && type->kind == TY_POINTER && type->no_load) type = type->base;
    if (!type) return 1;
    if (type->kind >= TY_SHORT && type->kind <= TY_ENUM) return 2;
    return 1;  // char, both function kinds, and anything out of range
}

inline bool same_name(const char* a, const char* b) { return names_equal(a, b); }

Symbol* find_symbol(const char* name, Symbol* first) {
    if (!name) return nullptr;
    for (Symbol* symbol = first; symbol; symbol = symbol->next)
        if (symbol->name && same_name(symbol->name, name)) return symbol;
    return nullptr;
}

Symbol* find_in_list(const char* name, SymbolList* list) {
    if (!name || !list || !list->first) return nullptr;
    if (list->index) return index_find(list->index, name);
    return find_symbol(name, list->first);
}

Symbol* lookup_symbol(const char* name) {
    Symbol* symbol = find_in_list(name, &local_symbols);
    return symbol ? symbol : find_in_list(name, &global_symbols);
}

namespace {

// The symbol named `name` in an unindexed list, and the list's length when
// the whole list had to be walked.
Symbol* walk_list(const char* name, Symbol* first, int* length) {
    *length = 0;
    if (!name) return nullptr;
    for (Symbol* symbol = first; symbol; symbol = symbol->next, ++*length)
        if (symbol->name && same_name(symbol->name, name)) return symbol;
    return nullptr;
}

// The four tables are emptied; member lists die with their pool.
bool is_table(const SymbolList* list) {
    return list == &global_symbols || list == &local_symbols || list == &tag_symbols ||
           list == &macro_symbols;
}

}  // namespace

bool insert_symbol(Symbol* symbol, SymbolList* list) {
    if (!symbol || !list) return false;
    int length = 0;
    Symbol* same = nullptr;
    if (list->index) same = symbol->name ? index_find(list->index, symbol->name) : nullptr;
    else same = walk_list(symbol->name, list->first, &length);
    if (same) {
        report_error(5);
        return false;
    }
    if (!list->first) list->first = symbol;
    else list->last->next = symbol;
    list->last = symbol;
    symbol->next = nullptr;
    if (list->index) index_append(list->index, symbol);
    else if (length + 1 >= INDEX_THRESHOLD) list->index = build_index(list->first, is_table(list));
    return true;
}

void empty_symbol_list(SymbolList* list) {
    destroy_index(list->index);
    list->index = nullptr;
    list->first = nullptr;
    list->last = nullptr;
}

void reset_symbol_tables() {
    empty_symbol_list(&global_symbols);
    empty_symbol_list(&local_symbols);
    empty_symbol_list(&tag_symbols);
    release_member_indexes();
}

Symbol* new_symbol(const char* name, int storage_class, int value, Type* type) {
    Symbol* symbol = pool_new<Symbol>();
    symbol->name = name;
    symbol->storage_class = static_cast<StorageClass>(storage_class);
    symbol->value = value;
    symbol->type = type;
    return symbol;
}
