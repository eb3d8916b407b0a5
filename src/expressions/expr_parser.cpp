// Expression parser, the levels from the comma operator down to the
// multiplicative operators. Each routine stores its tree in *out and
// returns its type (null: nothing could be parsed), and leaves the height
// of its tree in parsed_height. Unary and postfix expressions are read in
// expr_operands.cpp.
#include "expressions/expr_parser.h"

#include "expressions/expr_nesting.h"
#include "source/reader.h"
#include "source/tokenizer.h"

namespace {

using Parser = Type* (*)(ExprNode**);

struct OperatorRow {
    int token;
    int kind;
    int unsigned_kind;  // the form chosen for unsigned operands, or kind
};

// How a level differs from the plain left-associative loop.
enum LevelMode { LM_PLAIN, LM_RELATIONAL, LM_ADDITIVE, LM_MULTIPLICATIVE };

const OperatorRow equality_rows[] = {
    {TK_EQ, EX_EQ, EX_EQ},
    {TK_NE, EX_NE, EX_NE},
};
const OperatorRow relational_rows[] = {
    {TK_LT, EX_LT, EX_ULT},
    {TK_LE, EX_LE, EX_ULE},
    {TK_GT, EX_GT, EX_UGT},
    {TK_GE, EX_GE, EX_UGE},
};
const OperatorRow shift_rows[] = {
    {TK_SHL, EX_SHL, EX_SHL},
    {TK_SHR, EX_SHR, EX_SHR},
};
const OperatorRow additive_rows[] = {
    {TK_PLUS, EX_ADD, EX_ADD},
    {TK_MINUS, EX_SUB, EX_SUB},
};
const OperatorRow multiplicative_rows[] = {
    {TK_STAR, EX_MUL, EX_UMUL},
    {TK_SLASH, EX_DIV, EX_UDIV},
    {TK_PERCENT, EX_MOD, EX_UMOD},
};
const OperatorRow assignment_rows[] = {
    {TK_ASSIGN, EX_ASSIGN, EX_ASSIGN},
    {TK_ADD_ASSIGN, EX_ADD_ASSIGN, EX_ADD_ASSIGN},
    {TK_SUB_ASSIGN, EX_SUB_ASSIGN, EX_SUB_ASSIGN},
    {TK_MUL_ASSIGN, EX_MUL_ASSIGN, EX_MUL_ASSIGN},
    {TK_DIV_ASSIGN, EX_DIV_ASSIGN, EX_DIV_ASSIGN},
    {TK_MOD_ASSIGN, EX_MOD_ASSIGN, EX_MOD_ASSIGN},
    {TK_SHL_ASSIGN, EX_SHL_ASSIGN, EX_SHL_ASSIGN},
    {TK_SHR_ASSIGN, EX_SHR_ASSIGN, EX_SHR_ASSIGN},
    {TK_AND_ASSIGN, EX_AND_ASSIGN, EX_AND_ASSIGN},
    {TK_OR_ASSIGN, EX_OR_ASSIGN, EX_OR_ASSIGN},
};

template <int N>
const OperatorRow* find_row(const OperatorRow (&rows)[N], int token) {
    for (const OperatorRow& row : rows)
        if (row.token == token) return &row;
    return nullptr;
}

const OperatorRow* find_row(const OperatorRow* rows, int count, int token) {
    for (int i = 0; i < count; i++)
        if (rows[i].token == token) return &rows[i];
    return nullptr;
}

int higher(int a, int b) {
    return a > b ? a : b;
}

int element_size(const Type* pointer) {
    return pointer->base ? pointer->base->size : 0;
}

ExprNode* constant_node(int32_t value) {
    return new_value_node(EX_CONSTANT, value);
}

// One operand of a binary node, with its type and tree height.
struct Operand {
    ExprNode* node;
    Type* type;
    int height;
};

bool is_pointer(const Type* type) {
    return type->kind == TY_POINTER;
}

// The node of `left op right` on the additive level, with the scaling of
// an integer added to a pointer; `kind` is EX_ADD or EX_SUB.
Operand additive_node(int kind, Operand left, Operand right) {
    if (kind == EX_SUB && is_pointer(left.type) && is_pointer(right.type)) {
        // The number of elements between two pointers: the byte difference
        // divided by the element size. Elements of no size (functions,
        // arrays without a bound) leave the byte difference.
        ExprNode* difference = new_expr_node(EX_SUB, left.node, right.node);
        int height = higher(left.height, right.height) + 1;
        int size = element_size(left.type);
        if (size == 0) return {difference, int_type, height};
        return {new_expr_node(EX_DIV, difference, constant_node(size)), int_type, height + 1};
    }
    if (is_pointer(left.type)) {
        right.type = balance_types(int_type, right.type);
        right.node = new_expr_node(EX_MUL, constant_node(element_size(left.type)), right.node);
        right.height++;
    } else if (is_pointer(right.type)) {
        left.type = balance_types(int_type, left.type);
        left.node = new_expr_node(EX_MUL, constant_node(element_size(right.type)), left.node);
        left.height++;
    }
    Type* type = balance_types(left.type, right.type);
    return {new_expr_node(kind, left.node, right.node), type, higher(left.height, right.height) + 1};
}

Operand binary_node(int mode, const OperatorRow* row, int kind, Operand left, Operand right) {
    if (mode == LM_ADDITIVE) return additive_node(kind, left, right);
    Type* type = balance_types(left.type, right.type);
    if (mode == LM_MULTIPLICATIVE && type->kind == TY_UNSIGNED) kind = row->unsigned_kind;
    return {new_expr_node(kind, left.node, right.node), type, higher(left.height, right.height) + 1};
}

// One left-associative level: operands from `next`, operators from `rows`.
Type* binary_loop(ExprNode** out, Parser next, const OperatorRow* rows, int count, int mode) {
    *out = nullptr;
    Operand left;
    left.type = next(&left.node);
    if (!left.type) return nullptr;
    left.height = parsed_height;
    while (const OperatorRow* row = find_row(rows, count, current_token)) {
        // Relational operators are made unsigned by the left operand alone,
        // before the right one is seen.
        int kind = row->kind;
        if (mode == LM_RELATIONAL && left.type->kind == TY_UNSIGNED) kind = row->unsigned_kind;
        next_token();
        Operand right;
        right.type = next(&right.node);
        if (!right.type) {
            report_missing(7);
            if (mode == LM_ADDITIVE || mode == LM_MULTIPLICATIVE) break;
            continue;
        }
        right.height = parsed_height;
        Operand made = binary_node(mode, row, kind, left, right);
        if (!too_tall(made.height)) left = made;
    }
    *out = left.node;
    parsed_height = left.height;
    return left.type;
}

template <int N>
Type* binary_rows(ExprNode** out, Parser next, const OperatorRow (&rows)[N], int mode) {
    return binary_loop(out, next, rows, N, mode);
}

Type* parse_binary_level(ExprNode** out, Parser next, int kind, int token) {
    const OperatorRow row = {token, kind, kind};
    return binary_loop(out, next, &row, 1, LM_PLAIN);
}

Type* parse_multiplicative(ExprNode** out) {
    return binary_rows(out, parse_unary, multiplicative_rows, LM_MULTIPLICATIVE);
}

Type* parse_additive(ExprNode** out) {
    return binary_rows(out, parse_multiplicative, additive_rows, LM_ADDITIVE);
}

Type* parse_shift(ExprNode** out) {
    return binary_rows(out, parse_additive, shift_rows, LM_PLAIN);
}

Type* parse_relational(ExprNode** out) {
    return binary_rows(out, parse_shift, relational_rows, LM_RELATIONAL);
}

Type* parse_equality(ExprNode** out) {
    return binary_rows(out, parse_relational, equality_rows, LM_PLAIN);
}

Type* parse_bitwise_and(ExprNode** out) {
    return parse_binary_level(out, parse_equality, EX_AND, TK_AMPERSAND);
}

Type* parse_exclusive_or(ExprNode** out) {
    return parse_binary_level(out, parse_bitwise_and, EX_XOR, TK_CARET);
}

Type* parse_bitwise_or(ExprNode** out) {
    return parse_binary_level(out, parse_exclusive_or, EX_OR, TK_BAR);
}

Type* parse_logical_and(ExprNode** out) {
    return parse_binary_level(out, parse_bitwise_or, EX_LOGAND, TK_LOGAND);
}

Type* parse_logical_or(ExprNode** out) {
    return parse_binary_level(out, parse_logical_and, EX_LOGOR, TK_LOGOR);
}

// A nested operand read by `parser` one nesting level deeper.
Type* nested(Parser parser, ExprNode** out) {
    *out = nullptr;
    if (!enter_nesting()) return nullptr;
    Type* type = parser(out);
    leave_nesting();
    return type;
}

}  // namespace

Type* parse_conditional(ExprNode** out) {
    Operand condition;
    condition.type = parse_logical_or(&condition.node);
    *out = condition.node;
    if (!condition.type) return nullptr;
    condition.height = parsed_height;
    if (current_token == TK_QUESTION) {
        next_token();
        Operand then_branch{}, else_branch{};
        then_branch.type = nested(parse_conditional, &then_branch.node);
        then_branch.height = parsed_height;
        if (then_branch.type) {
            expect_closing(TK_COLON);
            else_branch.type = nested(parse_conditional, &else_branch.node);
            else_branch.height = parsed_height;
        }
        if (!then_branch.type || !else_branch.type) {
            report_missing(7);
        } else {
            int height = higher(condition.height, higher(then_branch.height, else_branch.height) + 1) + 1;
            if (!too_tall(height)) {
                Type* type = balance_types(then_branch.type, else_branch.type);
                ExprNode* branches = new_expr_node(EX_SEQUENCE, then_branch.node, else_branch.node);
                *out = new_expr_node(EX_CONDITIONAL, condition.node, branches);
                parsed_height = height;
                return type;
            }
        }
    }
    parsed_height = condition.height;
    return condition.type;
}

Type* parse_assignment(ExprNode** out) {
    Operand left;
    left.type = parse_conditional(&left.node);
    *out = left.node;
    if (!left.type) return nullptr;
    left.height = parsed_height;
    while (const OperatorRow* row = find_row(assignment_rows, current_token)) {
        next_token();
        Operand right;
        right.type = nested(parse_assignment, &right.node);
        right.height = parsed_height;
        if (!right.type) {
            report_missing(17);
            continue;
        }
        if (!is_lvalue(left.node)) {
            report_error(17);
            continue;
        }
        Type* type = balance_types(left.type, right.type);
        if ((row->kind == EX_ADD_ASSIGN || row->kind == EX_SUB_ASSIGN) && is_pointer(left.type)) {
            right.node = new_expr_node(EX_MUL, right.node, constant_node(element_size(left.type)));
            right.height++;
        }
        int height = higher(left.height, right.height) + 1;
        if (too_tall(height)) continue;
        left = {new_expr_node(row->kind, left.node, right.node), type, height};
    }
    *out = left.node;
    parsed_height = left.height;
    return left.type;
}

Type* parse_expression(ExprNode** out) {
    if (nesting_depth() == 0) begin_expression_bounds();
    *out = nullptr;
    ExprNode* first;
    Type* type = parse_assignment(&first);
    if (!type) return nullptr;
    // a, b, c is SEQUENCE(a, SEQUENCE(b, c)): built top-down by appending
    // at the last cell's second slot, so a long chain needs no recursion.
    *out = first;
    ExprNode** last = out;
    int tallest = parsed_height;
    int cells = 0;
    int commas = 0;
    bool full = false;
    while (current_token == TK_COMMA) {
        next_token();
        commas++;
        ExprNode* next;
        Type* next_type = parse_assignment(&next);
        if (!next_type) {
            // Each comma read so far stands for one level of the
            // right-nested chain, and each of them misses its rest.
            for (int i = 0; i < commas; i++) report_missing(7);
            *out = nullptr;
            return nullptr;
        }
        if (full) continue;
        int height = higher(tallest, parsed_height) + cells + 1;
        if (too_tall(height)) {
            full = true;
            continue;
        }
        tallest = higher(tallest, parsed_height);
        cells++;
        *last = new_expr_node(EX_SEQUENCE, *last, next);
        last = &(*last)->right;
        type = next_type;
    }
    parsed_height = tallest + cells;
    return type;
}
