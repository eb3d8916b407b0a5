// Type descriptors, symbols, symbol lists and the three symbol tables.
#pragma once
#include <cstdint>

enum TypeKind : int32_t {
    TY_CHAR = 0,
    TY_SHORT = 1,
    TY_LONG = 2,
    TY_FLOAT = 3,
    TY_DOUBLE = 4,
    TY_POINTER = 5,   // an array when no_load is set
    TY_UNSIGNED = 6,
    TY_STRUCT = 7,
    TY_UNION = 8,
    TY_ENUM = 9,
    TY_FUNCTION = 10,
    TY_FUNCTION_DEF = 11,
};

enum StorageClass : int32_t {
    SC_STATIC = 0,
    SC_AUTO = 1,
    SC_GLOBAL = 2,
    SC_EXTERN = 3,
    SC_TYPE = 4,
    SC_CONSTANT = 5,
    SC_MEMBER = 6,
    SC_LABEL = 7,
    SC_UNDEFINED_LABEL = 8,
};

struct Symbol;
struct Type;
struct SymbolIndex;

// A list of symbols in the order of record, with the name index it owns
// once it is long enough (symbol_index.h). Every change goes through
// insert_symbol and empty_symbol_list, so the index always answers for
// the list as it stands. Not copyable: a copy would share the index.
// Zero-filled memory (a static, a pool record) is an empty list.
struct SymbolList {
    SymbolList() = default;
    SymbolList(const SymbolList&) = delete;
    SymbolList& operator=(const SymbolList&) = delete;

    Symbol* head() const { return first; }   // null when empty
    Symbol* tail() const { return last; }    // null when empty
    bool indexed() const { return index != nullptr; }

private:
    friend bool insert_symbol(Symbol* symbol, SymbolList* list);
    friend void empty_symbol_list(SymbolList* list);
    friend Symbol* find_in_list(const char* name, SymbolList* list);

    Symbol* first;
    Symbol* last;
    SymbolIndex* index;
};

struct Type {
    TypeKind kind;
    uint8_t no_load;       // arrays, functions, structures, unions, stdconst
    int32_t size;
    int32_t bound;         // array bound, kept while a parenthesised declarator is read
    SymbolList members;    // structure and union members
    Type* base;            // pointed-to, element or return type
    const char* tag;
};

// The kind fields keep the width of the plain integers they replaced: a
// file's types and symbols live to its end, so their size is its memory.
static_assert(sizeof(TypeKind) == 4 && sizeof(StorageClass) == 4);
static_assert(sizeof(void*) != 8 || sizeof(Type) == 56);

struct Symbol {
    Symbol* next;
    const char* name;
    StorageClass storage_class;
    int32_t value;
    // A macro definition carries its replacement text where other symbols
    // have their type (its class and type are never used).
    union {
        Type* type;        // null for statement labels
        const char* text;  // replacement text of a macro definition
    };
};
static_assert(sizeof(void*) != 8 || sizeof(Symbol) == 32);

extern SymbolList global_symbols;
extern SymbolList local_symbols;
extern SymbolList tag_symbols;

extern Type* const stdconst;
extern Type* const int_type;
extern Type* const char_type;
extern Type* const string_type;
extern Type* const implicit_function_type;

Type* new_type(int kind, int size);
// The shared record of a plain type (TY_CHAR, TY_SHORT, TY_LONG,
// TY_UNSIGNED, TY_FLOAT, TY_DOUBLE) as a type specifier names it; never
// changed, never freed.
Type* plain_type(int kind);
// A function record (TY_FUNCTION or TY_FUNCTION_DEF) returning `base`:
// shared when `base` is a plain record, else new from the current pool.
Type* function_type(int kind, Type* base);
// The TY_FUNCTION form of a TY_FUNCTION_DEF record (a definition where
// none is allowed is a declaration): a shared record is exchanged for its
// declared twin, an own record changed in place.
Type* declared_function(Type* function);
char* save_string(const char* text);
int max(int a, int b);
int type_alignment(const Type* type);
// Two names of the same text. Compared character by character: a name
// just read into the token is compared at once, and the wide loads of a
// library comparison would wait for the token's characters to be stored.
inline bool names_equal(const char* a, const char* b) {
    for (;; a++, b++) {
        if (*a != *b) return false;
        if (!*a) return true;
    }
}

// First symbol named `name` from `first` on, or null.
Symbol* find_symbol(const char* name, Symbol* first);
// find_symbol over a whole list (same answer; may use the list's index).
Symbol* find_in_list(const char* name, SymbolList* list);
Symbol* lookup_symbol(const char* name);
// Appends unless the list already holds the name (then error 5).
// Returns true when the symbol was linked.
bool insert_symbol(Symbol* symbol, SymbolList* list);
// Makes a list empty (its records die with their pool).
void empty_symbol_list(SymbolList* list);
// A new zero-filled symbol from the active pool.
Symbol* new_symbol(const char* name, int storage_class, int value, Type* type);
// Frees the name indexes of member lists; called when the global pool is
// released, since those lists die with their pool without being emptied.
void release_member_indexes();
// The three tables empty and no name index left (their records die with
// the pools, which are reset apart).
void reset_symbol_tables();
