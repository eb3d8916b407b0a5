// Initialized and reserved data. Each routine writes the data of one
// object or element and returns the bytes it wrote, so that its caller can
// pad the rest with zeros. Initializers are constants only: numbers,
// character and enumeration constants, strings, and the address of a named
// object plus or minus a constant.
#include "declarations/initializers.h"

#include "output/asm_writer.h"
#include "source/reader.h"
#include "source/tokenizer.h"

namespace {

// Tokens consumed by the initializer routines. An element of a brace list
// that consumed none cannot make progress, and ends the list.
long tokens_read;

void advance() {
    tokens_read++;
    next_token();
}

void expect(int kind) {
    if (current_token == kind)
        tokens_read++;
    expect_token(kind);
}

bool ends_initializer(int token) {
    return token == TK_COMMA || token == TK_SEMICOLON || token == TK_RBRACE;
}

// After an element that read nothing: the rest of the list up to its '}',
// nested lists included, without further errors.
void abandon_list() {
    int depth = 0;
    while (current_token != TK_EOF && current_token != TK_SEMICOLON) {
        if (current_token == TK_LBRACE) {
            depth++;
        } else if (current_token == TK_RBRACE && --depth < 0) {
            return;
        }
        advance();
    }
}

int32_t init_brace_list(Type* element) {
    int32_t count = 0;
    advance();
    while (current_token != TK_RBRACE && current_token != TK_EOF) {
        long before = tokens_read;
        count += parse_initializer(element);
        if (tokens_read == before) {
            abandon_list();
            break;
        }
        if (current_token == TK_COMMA)
            advance();
        else if (current_token != TK_RBRACE)
            report_error_after_token(6);
    }
    if (current_token == TK_RBRACE)
        advance();
    return count;
}

// Levels of parse_initializer open, and whether the current object has
// already reported an element beyond the limit.
int initializer_depth;
bool too_deep_reported;

// One element beyond the nesting limit, read without recursion: a brace
// list through its '}', anything else up to the ',', ';' or '}' after it.
void skip_element() {
    if (!too_deep_reported) report_error(6);
    too_deep_reported = true;
    int depth = 0;
    while (current_token != TK_EOF && current_token != TK_SEMICOLON) {
        if (current_token == TK_LBRACE) {
            depth++;
        } else if (current_token == TK_RBRACE) {
            if (depth == 0) return;
            if (--depth == 0) {
                advance();
                return;
            }
        } else if (current_token == TK_COMMA && depth == 0) {
            return;
        }
        advance();
    }
}

int initializer_by_kind(Type* type);

int32_t init_string() {
    int32_t count = 0;
    for (const char* c = token_string; *c; c++) {
        emit_byte(static_cast<unsigned char>(*c));
        count++;
    }
    emit_byte(0);
    advance();
    return count + 1;
}

Symbol* find_constant_name(const char* name) {
    Symbol* symbol = find_in_list(name, &local_symbols);
    return symbol ? symbol : find_in_list(name, &global_symbols);
}

void init_address() {
    advance();
    if (current_token != TK_IDENTIFIER) {
        report_error(7);
        return;
    }
    Symbol* symbol = lookup_symbol(token_identifier);
    if (!symbol) {
        report_error(4);
        return;
    }
    advance();
    int32_t offset = 0;
    if (current_token == TK_PLUS) {
        advance();
        offset = constant_value();
    } else if (current_token == TK_MINUS) {
        advance();
        offset = static_cast<int32_t>(0u - static_cast<uint32_t>(constant_value()));
    }
    emit_address(symbol, offset);
    if (symbol->storage_class == SC_AUTO)
        report_error(8);
}

}  // namespace

void define_data(Symbol* symbol) {
    enter_data();
    end_data_line();
    if (symbol->storage_class == SC_STATIC)
        write_numbered_label(symbol->value);
    else
        write_named_label(symbol->name);
    if (current_token == TK_ASSIGN) {
        advance();
        too_deep_reported = false;
        parse_initializer(symbol->type);
    } else {
        emit_space(symbol->type->size);
    }
    skip_initializer_rest();
}

void reset_initializers() {
    tokens_read = 0;
    initializer_depth = 0;
    too_deep_reported = false;
}

int parse_initializer(Type* type) {
    if (initializer_depth >= INITIALIZER_NESTING_LIMIT) {
        skip_element();
        return 0;
    }
    initializer_depth++;
    int count = initializer_by_kind(type);
    initializer_depth--;
    return count;
}

namespace {

int initializer_by_kind(Type* type) {
    if (!type) {
        report_error(8);
        return 0;
    }
    switch (type->kind) {
    case TY_CHAR:
    case TY_SHORT:
    case TY_ENUM:
    case TY_LONG:
        return init_scalar(type);
    case TY_POINTER:
        return type->no_load ? init_array(type) : init_pointer();
    case TY_STRUCT:
        return init_struct(type);
    default:
        report_error(8);
        return 0;
    }
}

}  // namespace

int init_scalar(Type* type) {
    int32_t value = constant_value();
    switch (type->kind) {
    case TY_CHAR:
        emit_byte(value);
        return 1;
    case TY_SHORT:
    case TY_ENUM:
        emit_word(value);
        return 2;
    default:
        emit_long(value);
        return 4;
    }
}

int init_array(Type* type) {
    int32_t count = 0;
    if (current_token == TK_LBRACE) {
        count = init_brace_list(type->base);
    } else if (current_token == TK_STRING && type->base && type->base->kind == TY_CHAR) {
        count = init_string();
    } else if (current_token != TK_SEMICOLON) {
        report_error(10);
    }
    int32_t size = type->size;
    if (count < size) {
        emit_space(size - count);
        return size;
    }
    if (size != 0 && size < count)
        report_error(11);
    return count;
}

int init_struct(Type* type) {
    int32_t count = 0;
    expect(TK_LBRACE);
    for (Symbol* member = type->members.head(); member; member = member->next) {
        // Enumeration constants declared inside the braces stand in the
        // member list too, but occupy no storage.
        if (member->storage_class != SC_MEMBER)
            continue;
        while (count < member->value) {
            emit_byte(0);
            count++;
        }
        count += parse_initializer(member->type);
        if (current_token == TK_COMMA) {
            advance();
        } else if (current_token == TK_RBRACE) {
            break;
        } else {
            report_error_after_token(6);
        }
    }
    if (count < type->size)
        emit_space(type->size - count);
    expect(TK_RBRACE);
    return type->size;
}

int init_pointer() {
    if (current_token == TK_AMPERSAND) {
        init_address();
    } else if (current_token == TK_STRING) {
        emit_label_address(add_string_literal(token_string));
        advance();
    } else {
        emit_long(constant_value());
    }
    skip_initializer_rest();
    return 4;
}

int32_t constant_value() {
    if (current_token == TK_NUMBER) {
        int32_t value = token_int_value;
        advance();
        return value;
    }
    if (current_token == TK_IDENTIFIER) {
        Symbol* symbol = find_constant_name(token_identifier);
        int32_t value = 0;
        if (!symbol)
            report_error(4);
        else if (symbol->storage_class != SC_CONSTANT)
            report_error(0);
        else
            value = symbol->value;
        advance();
        return value;
    }
    advance();
    report_error(0);
    return 0;
}

void skip_initializer_rest() {
    if (ends_initializer(current_token))
        return;
    report_error_after_token(6);
    while (!ends_initializer(current_token) && current_token != TK_EOF)
        advance();
}
