// Declarators. A declarator wraps decl_type from the outside in: a star
// makes a pointer to what stands before it, suffixes make arrays of it or a
// function returning it. Inside parentheses the type that will stand
// outside them is not known yet, so the chain built there is left open at
// its innermost node and linked once the suffixes after the ')' are read.
#include "declarations/declarators.h"

#include <cstdint>

#include "declarations/declarations.h"
#include "declarations/initializers.h"
#include "source/reader.h"
#include "source/tokenizer.h"

Type* decl_type;
Type* decl_innermost;
const char* decl_name;

namespace {

// Stars, bounds and parenthesis levels read so far in this declarator.
int declarator_budget;
bool declarator_overflow_reported;

// Once the budget is spent, one error 6 per declarator.
bool over_budget() {
    if (declarator_budget < DECLARATOR_LIMIT) {
        declarator_budget++;
        return false;
    }
    if (!declarator_overflow_reported) {
        report_error(6);
        declarator_overflow_reported = true;
    }
    return true;
}

bool stops_skipping(int token) {
    return token == TK_SEMICOLON || token == TK_LBRACE || token == TK_RBRACE || token == TK_EOF;
}

// Skips from an opening token to its matching closing one (included),
// counting nesting iteratively; stops early at ';', braces or end of input.
void skip_group(int open, int close) {
    int depth = 0;
    while (!stops_skipping(current_token)) {
        if (current_token == open) {
            depth++;
        } else if (current_token == close && --depth <= 0) {
            next_token();
            return;
        }
        next_token();
    }
}

// The prefix that no longer fits: stars and parenthesised groups.
void skip_excess_prefix() {
    while (current_token == TK_STAR || current_token == TK_LPAREN) {
        if (current_token == TK_STAR)
            next_token();
        else
            skip_group(TK_LPAREN, TK_RPAREN);
    }
}

int32_t wrapped_product(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

bool is_array(const Type* type) {
    return type->kind == TY_POINTER && type->no_load;
}

void size_array(Type* array) {
    array->size = wrapped_product(array->bound, array->base ? array->base->size : 0);
}

// The chain from `head` down to `innermost` has just been linked to its
// outer type: give its arrays their sizes, innermost first.
void size_inner_chain(Type* head, Type* innermost) {
    // Stars and bounds are within the budget, and every function node but
    // the outermost needs a parenthesis level, so the chain is bounded.
    constexpr int CHAIN_LIMIT = 2 * DECLARATOR_LIMIT + 2;
    Type* chain[CHAIN_LIMIT];
    int count = 0;
    for (Type* t = head; t && count < CHAIN_LIMIT; t = t->base) {
        chain[count++] = t;
        if (t == innermost)
            break;
    }
    while (count > 0) {
        Type* t = chain[--count];
        if (is_array(t))
            size_array(t);
    }
}

Type* new_array(Type* element, int32_t bound) {
    Type* array = new_type(TY_POINTER, 0);
    array->no_load = 1;
    array->base = element;
    array->bound = bound;
    size_array(array);
    return array;
}

void parse_array_suffixes() {
    static int32_t bounds[DECLARATOR_LIMIT + 1];
    int count = 0;
    while (current_token == TK_LBRACKET) {
        if (over_budget()) {
            skip_group(TK_LBRACKET, TK_RBRACKET);
            continue;
        }
        next_token();
        int32_t bound = 0;
        if (current_token != TK_RBRACKET)
            bound = constant_value();
        expect_token(TK_RBRACKET);
        bounds[count++] = bound;
    }
    // The last bound belongs to the array whose elements have the old type.
    Type* element = decl_type;
    for (int i = count - 1; i >= 0; i--) {
        element = new_array(element, bounds[i]);
        if (!decl_innermost)
            decl_innermost = element;
    }
    decl_type = element;
}

void parse_function_suffix() {
    next_token();
    // Parameter names, or a body after the parentheses, make a definition.
    int kind = TY_FUNCTION_DEF;
    if (current_token == TK_RPAREN) {
        next_token();
        if (current_token != TK_LBRACE)
            kind = TY_FUNCTION;
    }
    // Inside parentheses the base is still open (null), so a node that an
    // outer level links later is never a shared one.
    Type* function = function_type(kind, decl_type);
    decl_type = function;
    if (!decl_innermost)
        decl_innermost = function;
}

void read_declarator();

void read_parenthesised() {
    next_token();
    Type* outer_type = decl_type;
    Type* outer_innermost = decl_innermost;
    decl_type = nullptr;
    decl_innermost = nullptr;
    read_declarator();
    expect_token(TK_RPAREN);
    Type* inner_head = decl_type;
    Type* inner_innermost = decl_innermost;
    decl_type = outer_type;
    decl_innermost = outer_innermost;
    parse_declarator_suffix();
    if (!inner_head || !inner_innermost)
        return;  // a name alone in parentheses
    inner_innermost->base = decl_type;
    size_inner_chain(inner_head, inner_innermost);
    // When nothing stood outside, the deepest node of this level is the
    // inner one: an enclosing level must link its outer type there.
    if (!decl_innermost)
        decl_innermost = inner_innermost;
    decl_type = inner_head;
}

void read_declarator() {
    while (current_token == TK_STAR) {
        if (over_budget()) {
            skip_excess_prefix();
            break;
        }
        Type* pointer = new_type(TY_POINTER, 4);
        pointer->base = decl_type;
        decl_type = pointer;
        if (!decl_innermost)
            decl_innermost = pointer;
        next_token();
    }
    if (current_token == TK_IDENTIFIER) {
        decl_name = save_string(token_identifier);
        next_token();
        parse_declarator_suffix();
    } else if (current_token == TK_LPAREN) {
        if (over_budget()) {
            skip_excess_prefix();
            read_declarator();  // the budget is spent: no further recursion
            return;
        }
        read_parenthesised();
    } else {
        parse_declarator_suffix();
    }
}

}  // namespace

void parse_declarator_suffix() {
    parse_array_suffixes();
    if (current_token == TK_LPAREN)
        parse_function_suffix();
}

void reset_declarators() {
    decl_type = nullptr;
    decl_innermost = nullptr;
    decl_name = nullptr;
    declarator_budget = 0;
    declarator_overflow_reported = false;
}

void parse_declarator() {
    // What an earlier declarator of the same declaration left here must
    // not stop this one from recording its innermost node.
    decl_innermost = nullptr;
    declarator_budget = 0;
    declarator_overflow_reported = false;
    read_declarator();
}

bool starts_declarator(int token) {
    return token == TK_IDENTIFIER || token == TK_STAR || token == TK_LPAREN || token == TK_LBRACKET;
}
