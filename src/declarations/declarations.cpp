// Declaration contexts and single declarations: symbols, layout, and the
// hand-over of objects to the initializers and of function definitions to
// the function compiler.
#include "declarations/declarations.h"

#include "declarations/functions.h"
#include "declarations/initializers.h"
#include "declarations/local_functions.h"
#include "declarations/base_types.h"
#include "driver/pools.h"
#include "output/asm_writer.h"
#include "source/reader.h"
#include "source/tokenizer.h"

int32_t data_offset;
int32_t frame_size;
bool function_in_progress;

namespace {

constexpr int32_t max_frame_size = 32768;

bool is_type_word(int token) {
    switch (token) {
    case TK_INT: case TK_VOID: case TK_CHAR: case TK_FLOAT_KW: case TK_DOUBLE:
    case TK_STRUCT: case TK_UNION: case TK_LONG: case TK_SHORT: case TK_UNSIGNED:
    case TK_ENUM:
        return true;
    default:
        return false;
    }
}

bool has_storage(int storage_class) {
    return storage_class == SC_GLOBAL || storage_class == SC_STATIC;
}

// A declaration whose symbols must outlive the current function (it enters
// the global table) is allocated in the global pool. The counter is put
// back as it was, not lowered by one: a function definition met inside the
// declaration sets it to 1 itself when it ends.
int global_declaration(int storage_class, int offset_base) {
    int saved = global_pool_active;
    global_pool_active++;
    int count = parse_declaration(&global_symbols, storage_class, offset_base, TY_STRUCT);
    global_pool_active = saved;
    return count;
}

// The result is added after the call: a function definition read inside
// it lays out its static locals and moves data_offset itself.
void declare_static(int context) {
    int count;
    if (context == DC_BODY)
        count = parse_declaration(&local_symbols, SC_STATIC, data_offset, TY_STRUCT);
    else if (context == DC_PARAMETERS)
        count = global_declaration(SC_STATIC, data_offset);
    else
        count = parse_declaration(&global_symbols, SC_STATIC, data_offset, TY_STRUCT);
    data_offset += count;
}

void declare_ordinary(int context) {
    if (context == DC_FILE) {
        int count = parse_declaration(&global_symbols, SC_GLOBAL, data_offset, TY_STRUCT);
        data_offset += count;
    } else if (context == DC_BODY) {
        int count = parse_declaration(&local_symbols, SC_AUTO, frame_size, TY_STRUCT);
        // The 68000 reaches locals by 16-bit displacements from a6 and
        // makes the frame with a 16-bit link: 32 KB of locals at most.
        if (frame_size <= max_frame_size && frame_size + count > max_frame_size)
            report_error(3);
        frame_size += count;
    } else {
        parse_declaration(&local_symbols, SC_AUTO, 0, TY_STRUCT);
    }
}

// Padding before the object, and its offset or label number.
int32_t place(int storage_class, int offset_base, int aggregate_kind, int32_t& count) {
    int alignment = type_alignment(decl_type);
    if (alignment < 1)
        alignment = 1;
    while ((offset_base + count) % alignment != 0) {
        if (has_storage(storage_class)) {
            enter_data();
            emit_byte(0);
        }
        count++;
    }
    if (storage_class == SC_STATIC)
        return next_label++;
    if (aggregate_kind == TY_UNION)
        return offset_base;
    if (storage_class == SC_AUTO)
        return -(offset_base + count + decl_type->size);
    return offset_base + count;
}

// A definition completes an earlier declaration of the same function
// (also one made implicitly by a call): that symbol is kept, so that what
// already refers to it reaches the definition.
Symbol* enter_symbol(Symbol* symbol, SymbolList* list) {
    if (symbol->type->kind == TY_FUNCTION_DEF) {
        Symbol* earlier = find_in_list(symbol->name, list);
        if (earlier && earlier->type && earlier->type->kind == TY_FUNCTION) {
            earlier->type = symbol->type;
            if (earlier->storage_class != SC_STATIC) {
                earlier->storage_class = symbol->storage_class;
                earlier->value = symbol->value;
            }
            return earlier;
        }
    }
    insert_symbol(symbol, list);
    return symbol;
}

// Function definitions stand only between file-level declarations. One
// met anywhere else (among locals or parameters, in a member list) is
// taken as a declaration: compiling it there would release the records of
// the enclosing function or declaration while they are still in use.
bool definition_allowed(SymbolList* list) {
    return list == &global_symbols && !function_in_progress && aggregate_depth == 0;
}

void define_function(Symbol* symbol) {
    function_in_progress = true;
    function_definition(symbol);
    function_in_progress = false;
}

}  // namespace

void reset_declarations(bool whole_run) {
    if (whole_run) data_offset = 0;
    frame_size = 0;
    function_in_progress = false;
}

void parse_translation_unit() {
    while (current_token != TK_EOF) {
        parse_declarations(DC_FILE);
        if (current_token != TK_EOF)
            next_token();
    }
    write_string_literals();
}

void parse_declarations(int context) {
    BodyDeclaration saved = body_declaration;
    body_declaration.active = false;
    for (;;) {
        int token = current_token;
        if (context == DC_BODY) {
            body_declaration.active = true;
            body_declaration.storage_word = token == TK_REGISTER || token == TK_STATIC ? token : 0;
        }
        if (is_type_word(token) || (token == TK_IDENTIFIER && context != DC_BODY)) {
            declare_ordinary(context);
        } else if (token == TK_REGISTER) {
            next_token();
            if (context == DC_FILE)
                report_error(12);
            declare_ordinary(context);
        } else if (token == TK_STATIC) {
            next_token();
            if (context == DC_PARAMETERS)
                report_error(12);
            declare_static(context);
        } else if (token == TK_EXTERN) {
            next_token();
            if (context == DC_PARAMETERS)
                report_error(12);
            global_declaration(SC_EXTERN, 0);
        } else {
            body_declaration = saved;
            return;
        }
    }
}

int parse_declaration(SymbolList* list, int storage_class, int offset_base, int aggregate_kind) {
    int32_t count = 0;
    parse_type_specifier(list);
    Type* base_type = decl_type;
    for (;;) {
        decl_name = nullptr;
        parse_declarator();
        // A member of the structure being defined (directly or through
        // arrays) would make the structure contain itself: like a tag not
        // yet defined, it is refused, and the member is not entered.
        if (decl_name && is_open_aggregate(decl_type)) {
            report_error(9);
            decl_name = nullptr;
        }
        if (decl_name && declares_body_function(list)) {
            declare_body_function(storage_class);
        } else if (decl_name) {
            Symbol* symbol = new_symbol(decl_name, storage_class, 0, nullptr);
            symbol->value = place(storage_class, offset_base, aggregate_kind, count);
            symbol->type = decl_type;
            if (decl_type->kind == TY_FUNCTION && storage_class == SC_GLOBAL)
                symbol->storage_class = SC_EXTERN;
            if (aggregate_kind == TY_UNION)
                count = max(count, decl_type->size);
            else if (storage_class != SC_EXTERN)
                count += decl_type->size;
            if (decl_type->kind == TY_FUNCTION_DEF && !definition_allowed(list)) {
                decl_type = declared_function(decl_type);
                symbol->type = decl_type;
            }
            symbol = enter_symbol(symbol, list);
            if (decl_type->kind == TY_FUNCTION_DEF) {
                define_function(symbol);
                return count;
            }
            if (has_storage(storage_class) && decl_type->kind != TY_FUNCTION)
                define_data(symbol);
        }
        if (current_token == TK_SEMICOLON) {
            next_token();
            return count;
        }
        // Without ',' or ';' the separator is missing after the
        // declarator just read.
        if (current_token == TK_COMMA) next_token();
        else report_error_after_token(6);
        if (!starts_declarator(current_token)) {
            next_token();
            return count;
        }
        decl_type = base_type;
    }
}
