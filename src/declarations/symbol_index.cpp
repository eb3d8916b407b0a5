// Name indexes of symbol lists. They live on the heap, not in the pools,
// so that they never change what the pools report. Every index is entered
// in a registry: those of the four tables are freed when their table is
// emptied, those of member lists (which die with their pool without being
// emptied) when the global pool is released at the end of a source file.
#include "declarations/symbol_index.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "driver/pools.h"

struct SymbolIndex {
    Symbol** slots;         // open addressing, capacity a power of two
    uint32_t capacity;
    uint32_t count;
    bool table_owner;       // owned by a table, freed only when it is emptied
    SymbolIndex* newer;     // registry links
    SymbolIndex* older;
};

namespace {

SymbolIndex* registry;

uint32_t hash_name(const char* name) {
    uint32_t hash = 2166136261u;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; p++)
        hash = (hash ^ *p) * 16777619u;
    return hash;
}

Symbol** allocate_slots(uint32_t capacity) {
    void* slots = calloc(capacity, sizeof(Symbol*));
    if (!slots) memory_exhausted();
    return static_cast<Symbol**>(slots);
}

// Enters a symbol unless its name is already there (the first one stays,
// as a walk of the list would find it first).
void put(SymbolIndex* index, Symbol* symbol) {
    uint32_t mask = index->capacity - 1;
    for (uint32_t at = hash_name(symbol->name) & mask;; at = (at + 1) & mask) {
        Symbol* slot = index->slots[at];
        if (!slot) {
            index->slots[at] = symbol;
            index->count++;
            return;
        }
        if (names_equal(slot->name, symbol->name)) return;
    }
}

void grow(SymbolIndex* index) {
    Symbol** old_slots = index->slots;
    uint32_t old_capacity = index->capacity;
    index->capacity = old_capacity * 2;
    index->slots = allocate_slots(index->capacity);
    index->count = 0;
    for (uint32_t i = 0; i < old_capacity; i++)
        if (old_slots[i]) put(index, old_slots[i]);
    free(old_slots);
}

void add(SymbolIndex* index, Symbol* symbol) {
    if (!symbol->name) return;
    // Filled to four fifths: the global table of a large file holds tens
    // of thousands of names, and a search there mostly finds its name.
    if ((index->count + 1) * 5 > index->capacity * 4) grow(index);
    put(index, symbol);
}

void unregister(SymbolIndex* index) {
    if (index->newer) index->newer->older = index->older;
    else registry = index->older;
    if (index->older) index->older->newer = index->newer;
}

void destroy(SymbolIndex* index) {
    unregister(index);
    free(index->slots);
    free(index);
}

}  // namespace

SymbolIndex* build_index(Symbol* first, bool table) {
    SymbolIndex* index = static_cast<SymbolIndex*>(calloc(1, sizeof(SymbolIndex)));
    if (!index) memory_exhausted();
    index->table_owner = table;
    index->capacity = 32;
    index->slots = allocate_slots(index->capacity);
    for (Symbol* symbol = first; symbol; symbol = symbol->next) add(index, symbol);
    index->older = registry;
    if (registry) registry->newer = index;
    registry = index;
    return index;
}

Symbol* index_find(SymbolIndex* index, const char* name) {
    uint32_t mask = index->capacity - 1;
    for (uint32_t at = hash_name(name) & mask;; at = (at + 1) & mask) {
        Symbol* slot = index->slots[at];
        if (!slot) return nullptr;
        if (names_equal(slot->name, name)) return slot;
    }
}

void index_append(SymbolIndex* index, Symbol* symbol) { add(index, symbol); }

void destroy_index(SymbolIndex* index) {
    if (index) destroy(index);
}

void release_member_indexes() {
    SymbolIndex* index = registry;
    while (index) {
        SymbolIndex* older = index->older;
        // Only the indexes of pool-resident lists: the list itself is gone,
        // so its pointer to the index is never looked at again.
        if (!index->table_owner) destroy(index);
        index = older;
    }
}
