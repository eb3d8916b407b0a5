// Symbol tables in the listing: one line per symbol with its name, value,
// storage class and type; the members of a structure or union indented
// under its tag. Listing the global table also declares every global and
// external name to the assembler.
#include "declarations/symbol_listing.h"

#include <cstdint>
#include <cstdio>

#include "driver/driver.h"
#include "output/symbol_names.h"
#include "output/text_out.h"

namespace {

// Indexed directly by the storage class value, so the order must follow StorageClass. The first
// seven texts are padded to 12 characters so that the type after them starts in one column; the
// two label texts need no padding, since a statement label has a null type.
const char* const class_texts[] = {
    "Static      ", "Auto        ", "Global      ", "External    ", "Type        ",
    "Constant    ", "Member      ", "Label",        "Undefined label",
};

void stage_tag(const Type* type) {
    if (type->tag) {
        text_string(type->tag);
        text_char(' ');
    } else {
        // The count passed to text_bytes must equal the literal's length, here 10 with the
        // trailing space.
        text_bytes("<no name> ", 10);
    }
}

void stage_class_name(int storage_class) {
    // A value outside the table writes nothing instead of indexing past its ends.
    if (storage_class >= SC_STATIC && storage_class <= SC_UNDEFINED_LABEL)
        text_string(class_texts[storage_class]);
}

// Written by walking the chain, not by recursion: a chain is as long as
// its declarator made it.
void stage_type(const Type* type) {
    // Derived kinds write a prefix and go on to their base; the others return. An array of
    // pointers to char thus gives "Array of Pointer to Char", and a null type gives nothing.
    for (; type; type = type->base) {
        switch (type->kind) {
        case TY_CHAR: text_bytes("Char", 4); return;
        case TY_SHORT: text_bytes("Short", 5); return;
        case TY_LONG: text_bytes("Long", 4); return;
        case TY_FLOAT: text_bytes("Float", 5); return;
        case TY_DOUBLE: text_bytes("Double", 6); return;
        case TY_UNSIGNED: text_bytes("unsigned long", 13); return;
        case TY_POINTER:
            if (type->no_load) text_bytes("Array of ", 9);
            else text_bytes("Pointer to ", 11);
            break;
        case TY_FUNCTION:
        case TY_FUNCTION_DEF:
            text_bytes("Function returning ", 19);
            break;
        // Stops at the tag without visiting members, so a structure that points to itself still
        // ends the walk.
        case TY_STRUCT: text_bytes("struct ", 7); stage_tag(type); return;
        case TY_UNION: text_bytes("union ", 6); stage_tag(type); return;
        case TY_ENUM: text_bytes("enum ", 5); stage_tag(type); return;
        default: return;
        }
    }
}

}  // namespace

void list_symbols(SymbolList* list, int depth) {
    for (Symbol* symbol = list->head(); symbol; symbol = symbol->next)
        list_symbol(symbol, depth);
}

void list_symbol(Symbol* symbol, int depth) {
    // The assembler line is finished with text_end before the listing line is begun; static
    // symbols get none.
    if (symbol->storage_class == SC_EXTERN || symbol->storage_class == SC_GLOBAL) {
        text_begin(assembly_file);
        text_bytes(";\tglobal\t", 9);
        text_symbol_name(symbol->name);
        text_char('\n');
        text_end();
    }
    text_begin(listing_file);
    for (int i = 0; i < depth; i++) text_bytes("    ", 4);
    text_string_padded(symbol->name, 10);
    text_bytes(" =", 2);
    text_hex(static_cast<uint32_t>(symbol->value), 6);
    text_char(' ');
    stage_class_name(symbol->storage_class);
    stage_type(symbol->type);
    text_char('\n');
    text_end();
    const Type* type = symbol->type;
    // Only an SC_TYPE symbol is expanded: a variable of structure type shows just its tag. Members
    // go one level deeper, so under a tag at depth 0 they are indented by four spaces.
    if (symbol->storage_class == SC_TYPE && type && (type->kind == TY_STRUCT || type->kind == TY_UNION))
        list_symbols(&symbol->type->members, depth + 1);
}

void list_class_name(int storage_class) {
    // No newline is written, so the caller can continue the line; list_type does the same.
    text_begin(listing_file);
    stage_class_name(storage_class);
    text_end();
}

void list_type(const Type* type) {
    text_begin(listing_file);
    stage_type(type);
    text_end();
}

void list_undefined_labels(SymbolList* list) {
    for (Symbol* symbol = list->head(); symbol; symbol = symbol->next) {
        // Labels that were defined have another class and are passed over.
        if (symbol->storage_class != SC_UNDEFINED_LABEL) continue;
        text_begin(listing_file);
        text_bytes("*** UNDEFINED LABEL - ", 22);
        text_string(symbol->name);
        text_char('\n');
        text_end();
    }
}
