// Function definitions: the old-style parameter list and its declarations,
// the frame offsets of the parameters, the body's declarations, the label,
// the statements and their code, and the end-of-function listing.
#include "declarations/functions.h"

#include <cstdio>
#include <cstring>

#include "codegen/dump.h"
#include "codegen/instructions.h"
#include "codegen/stmt_codegen.h"
#include "declarations/declarations.h"
#include "declarations/symbol_listing.h"
#include "driver/driver.h"
#include "driver/pools.h"
#include "expressions/statements.h"
#include "optimize/optimize.h"
#include "optimize/results.h"
#include "output/asm_writer.h"
#include "output/peephole.h"
#include "output/text_out.h"
#include "source/reader.h"
#include "source/tokenizer.h"

namespace {

// Arguments start above the saved frame pointer and the return address.
constexpr int32_t FIRST_PARAMETER_OFFSET = 8;
constexpr int32_t PARAMETER_SLOT = 4;

// One name of the parameter list, in list order (local pool).
struct ParameterName {
    ParameterName* next;
    const char* name;
};

// Set while a definition is being compiled. A definition cannot nest: the
// inner one would release the local pool under the outer one.
bool defining_function;

ParameterName* read_parameter_names() {
    ParameterName* head = nullptr;
    ParameterName* tail = nullptr;
    while (current_token == TK_IDENTIFIER) {
        ParameterName* entry = pool_new<ParameterName>();
        entry->name = save_string(token_identifier);
        if (tail != nullptr) tail->next = entry;
        else head = entry;
        tail = entry;
        next_token();
        if (current_token != TK_COMMA) break;
        next_token();
    }
    expect_token(TK_RPAREN);
    return head;
}

// A parameter declared as an array is passed as a pointer to its first
// element, and one declared as a function as a pointer to the function:
// the slot holds the address, not the object.
void adjust_parameter_type(Symbol* parameter) {
    Type* type = parameter->type;
    if (type == nullptr) return;
    bool is_array = type->kind == TY_POINTER && type->no_load;
    bool is_function = type->kind == TY_FUNCTION || type->kind == TY_FUNCTION_DEF;
    if (!is_array && !is_function) return;
    Type* pointer = new_type(TY_POINTER, 4);
    pointer->base = is_array ? type->base : type;
    parameter->type = pointer;
}

// Offsets from 8 upward in list order. Objects of 3 bytes or less sit at
// the end of a 4-byte slot, larger ones take their own size.
void lay_out_parameters(ParameterName* names) {
    int32_t offset = FIRST_PARAMETER_OFFSET;
    for (ParameterName* entry = names; entry != nullptr; entry = entry->next) {
        Symbol* parameter = find_in_list(entry->name, &local_symbols);
        if (parameter == nullptr) parameter = declare_implicit_param(entry->name);
        adjust_parameter_type(parameter);
        int32_t size = parameter->type != nullptr ? parameter->type->size : PARAMETER_SLOT;
        if (size < PARAMETER_SLOT) {
            parameter->value = offset + PARAMETER_SLOT - size;
            offset += PARAMETER_SLOT;
        } else {
            parameter->value = offset;
            offset += size;
        }
        parameter->storage_class = SC_AUTO;
    }
}

// A goto to a label that the function never defines branches to a label
// that is never written: the listing names it as a warning, and the run
// fails with one diagnostic per label on standard error, at the line of
// its first goto, so that no such file passes for compiled.
void report_undefined_labels() {
    for (FirstGoto* entry = first_gotos(); entry; entry = entry->next) {
        if (entry->label->storage_class != SC_UNDEFINED_LABEL) continue;
        std::string text = std::string("undefined label ") + entry->label->name;
        print_located_error(entry->at, text.c_str());
        run_failed = true;
    }
    forget_first_gotos();
}

// The width in which a function of this type hands back its value.
int value_size(const Type* function) {
    const Type* value = function ? function->base : nullptr;
    if (value && value->kind == TY_CHAR) return SZ_BYTE;
    if (value && value->kind == TY_SHORT) return SZ_WORD;
    return SZ_LONG;
}

}  // namespace

void function_definition(Symbol* symbol) {
    if (defining_function) {
        // A definition inside another one's declarations: nothing of it is
        // read here, its tokens are read as the outer function's.
        report_error(13);
        return;
    }
    defining_function = true;
    global_pool_active = 0;
    if (current_token == TK_IDENTIFIER) {
        ParameterName* names = read_parameter_names();
        parse_declarations(DC_PARAMETERS);
        lay_out_parameters(names);
    }
    if (current_token == TK_LBRACE) {
        enter_code();
        parse_function_body(symbol);
    } else {
        // No body: the parameters read so far are listed and released all
        // the same. Kept in the table they would become the next
        // function's (a stale declaration of one of its names, a duplicate
        // of one of its locals), and after the end of the file they would
        // point into the released global pool.
        report_error(13);
    }
    finish_function();
    global_pool_active = 1;
    defining_function = false;
}

void reset_functions() { defining_function = false; }

Symbol* declare_implicit_param(const char* name) {
    Symbol* parameter = pool_new<Symbol>();
    parameter->name = name;
    parameter->storage_class = SC_AUTO;
    parameter->type = plain_type(TY_LONG);
    insert_symbol(parameter, &local_symbols);
    return parameter;
}

void parse_function_body(Symbol* symbol) {
    expect_token(TK_LBRACE);
    parse_declarations(DC_BODY);
    enter_code();
    if (symbol->storage_class == SC_STATIC) write_numbered_label(symbol->value);
    else write_named_label(symbol->name);
    Statement* body = parse_block();
    result_size = value_size(symbol->type);
    result_read_at_return =
        !optimize_enabled || returns_value(body) || strcmp(symbol->name, "main") == 0;
    bool is_static = symbol->storage_class == SC_STATIC;
    note_function_name(is_static ? nullptr : symbol->name, is_static ? symbol->value : -1);
    if (dump_flags()) dump_heading(stderr, "function", symbol->name);
    gen_function(body);
    result_size = SZ_LONG;
    flush_instructions();
}

void finish_function() {
    end_data_line();
    list_undefined_labels(&local_symbols);
    report_undefined_labels();
    frame_size = 0;
    text_begin(listing_file);
    text_string("\n\n*** local symbol table ***\n\n");
    text_end();
    list_symbols(&local_symbols, 0);
    text_begin(listing_file);
    text_bytes("\n\n\n", 3);
    text_end();
    release_local_pool();
}
