// Symbol tables in the listing: one line per symbol with its name, value,
// storage class and type; the members of a structure or union indented
// under its tag. Listing the global table also declares every global and
// external name to the assembler.
#include "declarations/symbol_listing.h"

#include <cstdint>
#include <cstdio>

#include "driver/driver.h"

namespace {

const char* const class_texts[] = {
    "Static      ", "Auto        ", "Global      ", "External    ", "Type        ",
    "Constant    ", "Member      ", "Label",        "Undefined label",
};

void write_tag(const Type* type) {
    if (type->tag)
        fprintf(listing_file, "%s ", type->tag);
    else
        fprintf(listing_file, "<no name> ");
}

}  // namespace

void list_symbols(SymbolList* list, int depth) {
    for (Symbol* symbol = list->head; symbol; symbol = symbol->next)
        list_symbol(symbol, depth);
}

void list_symbol(Symbol* symbol, int depth) {
    for (int i = 0; i < depth; i++)
        fputs("    ", listing_file);
    fprintf(listing_file, "%-10s =%06x ", symbol->name, static_cast<uint32_t>(symbol->value));
    if (symbol->storage_class == SC_EXTERN || symbol->storage_class == SC_GLOBAL)
        fprintf(assembly_file, ";\tglobal\t%s\n", symbol->name);
    list_class_name(symbol->storage_class);
    list_type(symbol->type);
    fputs("\n", listing_file);
    const Type* type = symbol->type;
    if (symbol->storage_class == SC_TYPE && type && (type->kind == TY_STRUCT || type->kind == TY_UNION))
        list_symbols(&symbol->type->members, depth + 1);
}

void list_class_name(int storage_class) {
    if (storage_class >= SC_STATIC && storage_class <= SC_UNDEFINED_LABEL)
        fputs(class_texts[storage_class], listing_file);
}

// Written by walking the chain, not by recursion: a chain is as long as
// its declarator made it.
void list_type(const Type* type) {
    for (; type; type = type->base) {
        switch (type->kind) {
        case TY_CHAR: fputs("Char", listing_file); return;
        case TY_SHORT: fputs("Short", listing_file); return;
        case TY_LONG: fputs("Long", listing_file); return;
        case TY_FLOAT: fputs("Float", listing_file); return;
        case TY_DOUBLE: fputs("Double", listing_file); return;
        case TY_UNSIGNED: fputs("unsigned long", listing_file); return;
        case TY_POINTER:
            fputs(type->no_load ? "Array of " : "Pointer to ", listing_file);
            break;
        case TY_FUNCTION:
        case TY_FUNCTION_DEF:
            fputs("Function returning ", listing_file);
            break;
        case TY_STRUCT: fputs("struct ", listing_file); write_tag(type); return;
        case TY_UNION: fputs("union ", listing_file); write_tag(type); return;
        case TY_ENUM: fputs("enum ", listing_file); write_tag(type); return;
        default: return;
        }
    }
}

void list_undefined_labels(SymbolList* list) {
    for (Symbol* symbol = list->head; symbol; symbol = symbol->next)
        if (symbol->storage_class == SC_UNDEFINED_LABEL)
            fprintf(listing_file, "*** UNDEFINED LABEL - %s\n", symbol->name);
}
