// Type specifiers. A plain type hands out its one shared record, a known
// tag the tag's record; structures, unions and enumerations being defined
// get new records. Tags live in the file-wide
// tag table, so a tag made inside a function body is allocated, with its
// members or constants, in the global pool.
#include "declarations/base_types.h"

#include "declarations/declarations.h"
#include "driver/pools.h"
#include "source/reader.h"
#include "source/tokenizer.h"

int aggregate_depth;

namespace {

// The types whose member lists are being read, outermost first.
const Type* open_aggregates[AGGREGATE_NESTING_LIMIT];

// Inside a cast or sizeof there is no declaration list: the constants go to
// the table of the scope being compiled.
SymbolList* constant_list(SymbolList* list) {
    if (list)
        return list;
    return function_in_progress ? &local_symbols : &global_symbols;
}

Symbol* new_tag(int kind, int size) {
    Type* type = new_type(kind, size);
    type->tag = save_string(token_identifier);
    return new_symbol(type->tag, SC_TYPE, 0, type);
}

}  // namespace

void parse_type_specifier(SymbolList* list) {
    switch (current_token) {
    case TK_CHAR:
        decl_type = plain_type(TY_CHAR);
        next_token();
        break;
    case TK_SHORT:
        decl_type = plain_type(TY_SHORT);
        next_token();
        break;
    case TK_INT:
    case TK_LONG:
        decl_type = plain_type(TY_LONG);
        next_token();
        break;
    case TK_UNSIGNED:
        decl_type = plain_type(TY_UNSIGNED);
        next_token();
        if (current_token == TK_INT)
            next_token();
        break;
    case TK_FLOAT_KW:
        decl_type = plain_type(TY_FLOAT);
        next_token();
        break;
    case TK_DOUBLE:
        decl_type = plain_type(TY_DOUBLE);
        next_token();
        break;
    case TK_STRUCT:
        next_token();
        parse_struct_union(TY_STRUCT);
        break;
    case TK_UNION:
        next_token();
        parse_struct_union(TY_UNION);
        break;
    case TK_ENUM:
        next_token();
        parse_enum(constant_list(list));
        break;
    default:
        // An identifier (implicit int) or no type at all: both mean int,
        // and the token is left for the declarator.
        decl_type = plain_type(TY_LONG);
        break;
    }
}

void parse_enum(SymbolList* list) {
    if (current_token != TK_IDENTIFIER) {
        Type* type = new_type(TY_SHORT, 2);
        if (current_token != TK_LBRACE) {
            report_error(9);
        } else {
            next_token();
            parse_enum_list(list);
        }
        decl_type = type;
        return;
    }
    Symbol* known = find_in_list(token_identifier, &tag_symbols);
    if (known) {
        next_token();
        decl_type = known->type;
        return;
    }
    global_pool_active++;
    Symbol* tag = new_tag(TY_ENUM, 2);
    next_token();
    if (current_token != TK_LBRACE) {
        report_error(9);
    } else {
        insert_symbol(tag, &tag_symbols);
        next_token();
        parse_enum_list(list);
    }
    global_pool_active--;
    decl_type = tag->type;
}

void parse_enum_list(SymbolList* list) {
    int32_t n = 0;
    while (current_token == TK_IDENTIFIER) {
        Symbol* constant = new_symbol(save_string(token_identifier), SC_CONSTANT, n, stdconst);
        n++;
        insert_symbol(constant, list);
        next_token();
        if (current_token != TK_COMMA)
            break;
        next_token();
    }
    expect_token(TK_RBRACE);
}

void parse_struct_union(int kind) {
    if (current_token != TK_IDENTIFIER) {
        Type* type = new_type(kind, 0);
        if (current_token != TK_LBRACE) {
            report_error(9);
        } else {
            next_token();
            parse_members(type, kind);
        }
        decl_type = type;
        return;
    }
    Symbol* known = find_in_list(token_identifier, &tag_symbols);
    if (known) {
        next_token();
        decl_type = known->type;
        return;
    }
    global_pool_active++;
    Symbol* tag = new_tag(kind, 0);
    next_token();
    if (current_token != TK_LBRACE) {
        report_error(9);
    } else {
        // Entered before the members, so that they can point to it.
        insert_symbol(tag, &tag_symbols);
        next_token();
        parse_members(tag->type, kind);
    }
    global_pool_active--;
    decl_type = tag->type;
}

void reset_base_types() { aggregate_depth = 0; }

bool is_open_aggregate(const Type* type) {
    while (type && type->kind == TY_POINTER && type->no_load) type = type->base;
    for (int level = 0; level < aggregate_depth; level++)
        if (open_aggregates[level] == type) return true;
    return false;
}

void parse_members(Type* type, int kind) {
    type->no_load = 1;
    if (aggregate_depth >= AGGREGATE_NESTING_LIMIT) {
        report_error(6);
        // The '{' has been read: skip up to its '}'.
        int depth = 1;
        while (current_token != TK_EOF && depth > 0) {
            if (current_token == TK_LBRACE)
                depth++;
            else if (current_token == TK_RBRACE)
                depth--;
            next_token();
        }
        return;
    }
    open_aggregates[aggregate_depth++] = type;
    int32_t total = 0;
    while (current_token != TK_RBRACE && current_token != TK_EOF) {
        if (kind == TY_UNION)
            total = max(total, parse_declaration(&type->members, SC_MEMBER, 0, TY_UNION));
        else
            total += parse_declaration(&type->members, SC_MEMBER, total, TY_STRUCT);
    }
    aggregate_depth--;
    type->size = total;
    if (current_token == TK_RBRACE)
        next_token();
}
