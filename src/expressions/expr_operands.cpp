// Expression parser, the operand levels: prefix operators, sizeof, casts,
// postfix operators, calls and their argument lists, names and the other
// primary expressions. Every routine leaves the height of its tree in
// parsed_height (see expr_nesting.h).
#include "declarations/declarations.h"
#include "driver/pools.h"
#include "expressions/expr_nesting.h"
#include "expressions/expr_parser.h"
#include "output/asm_writer.h"
#include "source/reader.h"
#include "source/tokenizer.h"

namespace {

int higher(int a, int b) {
    return a > b ? a : b;
}

int size_of(const Type* type) {
    return type ? type->size : 0;
}

// A pointer or array with something to point to.
bool points_somewhere(const Type* type) {
    return type->kind == TY_POINTER && type->base;
}

// The step of ++ and -- on an object of this type.
int32_t step_of(const Type* type) {
    return type->kind == TY_POINTER ? size_of(type->base) : 1;
}

// A type name inside a cast or sizeof. The declaration parser's state
// belongs to the declaration around the expression, so it is kept.
Type* read_type_name() {
    Type* saved_type = decl_type;
    Type* saved_innermost = decl_innermost;
    const char* saved_name = decl_name;
    parse_type_specifier(nullptr);
    decl_name = nullptr;
    parse_declarator();
    Type* type = decl_type ? decl_type : int_type;
    decl_type = saved_type;
    decl_innermost = saved_innermost;
    decl_name = saved_name;
    return type;
}

// A function called before any declaration: an external returning int,
// kept in the global table until the end of the file.
Symbol* declare_implicit_function() {
    global_pool_active++;
    Symbol* symbol = pool_new<Symbol>();
    symbol->name = save_string(token_identifier);
    symbol->storage_class = SC_EXTERN;
    symbol->type = implicit_function_type;
    insert_symbol(symbol, &global_symbols);
    global_pool_active--;
    return symbol;
}

ExprNode* symbol_node(const Symbol* symbol) {
    switch (symbol->storage_class) {
    case SC_STATIC: return new_value_node(EX_LABEL_ADDRESS, symbol->value);
    case SC_GLOBAL:
    case SC_EXTERN: return new_name_node(symbol->name);
    case SC_CONSTANT: return new_value_node(EX_CONSTANT, symbol->value);
    case SC_AUTO: return new_value_node(EX_FRAME_ADDRESS, symbol->value);
    default:
        report_error(12);
        return new_value_node(EX_FRAME_ADDRESS, symbol->value);
    }
}

Type* parse_name(ExprNode** out) {
    Symbol* symbol = lookup_symbol(token_identifier);
    if (!symbol) {
        // Only blanks, tabs and newlines may stand between the name of an
        // undeclared function and its '('.
        while (is_space(current_char)) next_char();
        if (current_char != '(') {
            report_error(4);
            next_token();
            return nullptr;
        }
        *out = new_name_node(declare_implicit_function()->name);
        parsed_height = 1;
        next_token();
        return implicit_function_type;
    }
    if (!symbol->type) {  // a statement label
        report_error(4);
        return nullptr;
    }
    *out = symbol_node(symbol);
    parsed_height = 1;
    Type* type = symbol->type;
    if (!type->no_load) {
        type = make_load(out, type);
        parsed_height++;
    }
    next_token();
    return type;
}

// After '(' and a type keyword: the cast's operand keeps its node and takes
// the cast type; nothing is converted.
Type* parse_cast(ExprNode** out) {
    Type* cast = read_type_name();
    expect_closing(TK_RPAREN);
    ExprNode* operand;
    if (!parse_unary(&operand)) {
        report_missing(7);
        return nullptr;
    }
    *out = operand;
    return cast;
}

Type* parse_primary(ExprNode** out) {
    switch (current_token) {
    case TK_IDENTIFIER:
        return parse_name(out);
    case TK_NUMBER:
        *out = new_value_node(EX_CONSTANT, token_int_value);
        parsed_height = 1;
        next_token();
        return int_type;
    case TK_STRING:
        *out = new_value_node(EX_LABEL_ADDRESS, add_string_literal(token_string));
        parsed_height = 1;
        next_token();
        return string_type;
    case TK_LPAREN: {
        next_token();
        if (is_type_keyword(current_token)) return parse_cast(out);
        Type* type = parse_expression(out);
        int height = parsed_height;
        expect_closing(TK_RPAREN);
        parsed_height = height;
        return type;
    }
    default:
        return nullptr;
    }
}

// The tree of a postfix expression being extended, with its type.
struct Postfix {
    ExprNode* node;
    Type* type;
    int height;
};

void subscript(Postfix* p) {
    Type* element = p->type;
    if (!points_somewhere(p->type))
        report_error(14);
    else
        element = p->type->base;
    next_token();
    ExprNode* index;
    if (!parse_expression(&index)) {
        // No index: nothing to scale, and the subscript is dropped.
        report_missing(7);
        expect_closing(TK_RBRACKET);
        return;
    }
    int height = higher(p->height, parsed_height + 1) + 1;
    ExprNode* scaled = new_expr_node(EX_MUL, new_value_node(EX_CONSTANT, size_of(element)), index);
    ExprNode* node = new_expr_node(EX_ADD, scaled, p->node);
    Type* type = element;
    if (!type->no_load) {
        type = make_load(&node, type);
        height++;
    }
    expect_closing(TK_RBRACKET);
    if (!too_tall(height)) *p = {node, type, height};
}

// `.` and `->`: the member's offset added to the structure's address.
void member(Postfix* p, bool arrow) {
    Postfix m = *p;
    if (arrow) {
        if (!points_somewhere(m.type))
            report_error(14);
        else
            m.type = m.type->base;
        if (!m.type->no_load) {
            m.node = new_expr_node(EX_LOAD_LONG, m.node, nullptr);
            m.height++;
        }
    }
    next_token();
    if (current_token != TK_IDENTIFIER) {
        report_error(7);
        if (!too_tall(m.height)) *p = m;
        return;
    }
    Symbol* field = find_symbol(token_identifier, m.type->members.head());
    if (!field || !field->type) {
        report_error(16);
    } else {
        m.type = field->type;
        m.node = new_expr_node(EX_ADD, m.node, new_value_node(EX_CONSTANT, field->value));
        m.height++;
        if (!m.type->no_load) {
            m.type = make_load(&m.node, m.type);
            m.height++;
        }
    }
    next_token();
    if (!too_tall(m.height)) *p = m;
}

// The arguments of a call, last first: the order in which they are pushed.
// A missing or unreadable argument is reported and left out. Returns the
// height of the list (its cells are walked by loops, not counted).
int parse_arguments(ExprNode** out) {
    ExprNode* list = nullptr;
    int height = 0;
    while (current_token != TK_RPAREN) {
        ExprNode* argument;
        if (parse_assignment(&argument)) {
            list = new_expr_node(EX_SEQUENCE, argument, list);
            height = higher(height, parsed_height + 1);
        } else {
            report_missing(7);
        }
        if (current_token != TK_COMMA) break;
        next_token();
    }
    *out = list;
    return height;
}

void call(Postfix* p) {
    next_token();
    Type* type = p->type;
    if (type->kind == TY_FUNCTION || type->kind == TY_FUNCTION_DEF)
        type = type->base ? type->base : int_type;
    else
        report_error(15);
    ExprNode* arguments;
    int height = higher(p->height, parse_arguments(&arguments)) + 1;
    ExprNode* node = new_expr_node(EX_CALL, p->node, arguments);
    expect_closing(TK_RPAREN);
    if (!too_tall(height)) *p = {node, type, height};
}

// A prefix operator that wraps its operand in a node of `kind`.
Type* prefix_operator(ExprNode** out, int kind) {
    next_token();
    ExprNode* operand;
    Type* type = parse_unary(&operand);
    if (!type) {
        report_missing(7);
        return nullptr;
    }
    *out = operand;
    if (!too_tall(parsed_height + 1)) {
        *out = new_expr_node(kind, operand, nullptr);
        parsed_height++;
    }
    // The negation of a pointer is a truth value, not a pointer.
    if (kind == EX_NOT && type->kind == TY_POINTER) return int_type;
    return type;
}

Type* dereference(ExprNode** out) {
    next_token();
    Type* type = parse_unary(out);
    if (!type) {
        report_missing(7);
        return nullptr;
    }
    if (!type->base) {
        report_error(18);
        return type;
    }
    type = type->base;
    if (!type->no_load) {
        type = make_load(out, type);
        parsed_height++;
    }
    return type;
}

Type* address_of(ExprNode** out) {
    next_token();
    Type* type = parse_unary(out);
    if (!type) {
        report_missing(7);
        return nullptr;
    }
    if (is_lvalue(*out)) *out = (*out)->left;
    Type* pointer = new_type(TY_POINTER, 4);
    pointer->base = type;
    return pointer;
}

Type* prefix_step(ExprNode** out, int kind) {
    next_token();
    Type* type = parse_unary(out);
    if (!type) {
        report_missing(7);
        return nullptr;
    }
    if (!is_lvalue(*out)) {
        report_error(17);
    } else if (!too_tall(parsed_height + 1)) {
        *out = new_expr_node(kind, *out, new_value_node(EX_CONSTANT, step_of(type)));
        parsed_height++;
    }
    return type;
}

Type* size_of_type_name(ExprNode** out) {
    next_token();
    expect_closing(TK_LPAREN);
    Type* type = read_type_name();
    *out = new_value_node(EX_CONSTANT, type->size);
    parsed_height = 1;
    expect_closing(TK_RPAREN);
    return int_type;
}

// A postfix expression with at most one postfix ++ or --.
Type* postfix_step(ExprNode** out) {
    Type* type = parse_postfix(out);
    if (!type || (current_token != TK_INC && current_token != TK_DEC)) return type;
    int kind = current_token == TK_INC ? EX_POSTINC : EX_POSTDEC;
    if (!is_lvalue(*out)) {
        report_error(17);
    } else if (!too_tall(parsed_height + 1)) {
        *out = new_expr_node(kind, *out, nullptr);
        (*out)->step = step_of(type);
        parsed_height++;
    }
    next_token();
    return type;
}

Type* unary_operand(ExprNode** out) {
    switch (current_token) {
    case TK_MINUS: return prefix_operator(out, EX_NEG);
    case TK_NOT: return prefix_operator(out, EX_NOT);
    case TK_TILDE: return prefix_operator(out, EX_COMPL);
    case TK_STAR: return dereference(out);
    case TK_AMPERSAND: return address_of(out);
    case TK_INC: return prefix_step(out, EX_ADD_ASSIGN);
    case TK_DEC: return prefix_step(out, EX_SUB_ASSIGN);
    case TK_SIZEOF: return size_of_type_name(out);
    default: return postfix_step(out);
    }
}

}  // namespace

Type* parse_postfix(ExprNode** out) {
    *out = nullptr;
    Postfix p;
    p.type = parse_primary(&p.node);
    if (!p.type) {
        *out = nullptr;
        return nullptr;
    }
    p.height = parsed_height;
    for (;;) {
        switch (current_token) {
        case TK_LBRACKET: subscript(&p); continue;
        case TK_ARROW: member(&p, true); continue;
        case TK_DOT: member(&p, false); continue;
        case TK_LPAREN: call(&p); continue;
        default: break;
        }
        break;
    }
    *out = p.node;
    parsed_height = p.height;
    return p.type;
}

Type* parse_unary(ExprNode** out) {
    *out = nullptr;
    if (!enter_nesting()) return nullptr;
    Type* type = unary_operand(out);
    if (!type) *out = nullptr;
    leave_nesting();
    return type;
}
