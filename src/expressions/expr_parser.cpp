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

// The binary operators from the lowest level to the highest; every level
// is left-associative.
enum BinaryLevel {
    BL_LOGICAL_OR,
    BL_LOGICAL_AND,
    BL_BITWISE_OR,
    BL_EXCLUSIVE_OR,
    BL_BITWISE_AND,
    BL_EQUALITY,
    BL_RELATIONAL,
    BL_SHIFT,
    BL_ADDITIVE,
    BL_MULTIPLICATIVE,
    BL_COUNT,  // the operands of the highest level are unary expressions
};

struct BinaryRow {
    int level;
    OperatorRow op;
};

const BinaryRow binary_rows[] = {
    {BL_LOGICAL_OR, {TK_LOGOR, EX_LOGOR, EX_LOGOR}},
    {BL_LOGICAL_AND, {TK_LOGAND, EX_LOGAND, EX_LOGAND}},
    {BL_BITWISE_OR, {TK_BAR, EX_OR, EX_OR}},
    {BL_EXCLUSIVE_OR, {TK_CARET, EX_XOR, EX_XOR}},
    {BL_BITWISE_AND, {TK_AMPERSAND, EX_AND, EX_AND}},
    {BL_EQUALITY, {TK_EQ, EX_EQ, EX_EQ}},
    {BL_EQUALITY, {TK_NE, EX_NE, EX_NE}},
    {BL_RELATIONAL, {TK_LT, EX_LT, EX_ULT}},
    {BL_RELATIONAL, {TK_LE, EX_LE, EX_ULE}},
    {BL_RELATIONAL, {TK_GT, EX_GT, EX_UGT}},
    {BL_RELATIONAL, {TK_GE, EX_GE, EX_UGE}},
    {BL_SHIFT, {TK_SHL, EX_SHL, EX_SHL}},
    {BL_SHIFT, {TK_SHR, EX_SHR, EX_SHR}},
    {BL_ADDITIVE, {TK_PLUS, EX_ADD, EX_ADD}},
    {BL_ADDITIVE, {TK_MINUS, EX_SUB, EX_SUB}},
    {BL_MULTIPLICATIVE, {TK_STAR, EX_MUL, EX_UMUL}},
    {BL_MULTIPLICATIVE, {TK_SLASH, EX_DIV, EX_UDIV}},
    {BL_MULTIPLICATIVE, {TK_PERCENT, EX_MOD, EX_UMOD}},
};

// Every operand ends with a look at this table, so it is indexed by token.
struct BinaryIndex {
    const BinaryRow* by_token[TK_EOF + 1] = {};
    BinaryIndex() {
        for (const BinaryRow& row : binary_rows) by_token[row.op.token] = &row;
    }
};

const BinaryRow* find_binary(int token) {
    static const BinaryIndex index;
    return token >= 0 && token <= TK_EOF ? index.by_token[token] : nullptr;
}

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

// The type of a comparison or logical operator: that of its balanced
// operands, except that a truth value is never a pointer. With an unsigned
// operand it is unsigned, otherwise an int.
Type* truth_type(Type* balanced, const Type* left, const Type* right) {
    if (!is_pointer(balanced)) return balanced;
    if (left->kind == TY_UNSIGNED || right->kind == TY_UNSIGNED) return plain_type(TY_UNSIGNED);
    return int_type;
}

bool yields_truth(int level) {
    return level == BL_LOGICAL_OR || level == BL_LOGICAL_AND || level == BL_EQUALITY || level == BL_RELATIONAL;
}

Operand binary_node(int level, const OperatorRow* op, int kind, Operand left, Operand right) {
    if (level == BL_ADDITIVE) return additive_node(kind, left, right);
    Type* type = balance_types(left.type, right.type);
    if (yields_truth(level)) type = truth_type(type, left.type, right.type);
    // Multiplications are made unsigned by the balanced type.
    if (level == BL_MULTIPLICATIVE && type->kind == TY_UNSIGNED) kind = op->unsigned_kind;
    return {new_expr_node(kind, left.node, right.node), type, higher(left.height, right.height) + 1};
}

// The binary operators of `lowest` and above. One loop serves every level,
// so a parenthesised operand costs one host frame here, not one per level.
//
// It reads what one routine per level would read, recovery included: after
// an operator of level L only operators of level L and below may follow
// (those of higher levels were taken by the operand on the right, or were
// refused by it); a missing right operand leaves the left operand and goes
// on at level L, except on the additive and multiplicative levels, which
// end at once, so that only lower levels go on.
Type* parse_binary_level(ExprNode** out, int lowest) {
    *out = nullptr;
    Operand left;
    left.type = parse_unary(&left.node);
    if (!left.type) return nullptr;
    left.height = parsed_height;
    int ceiling = BL_COUNT - 1;
    for (;;) {
        const BinaryRow* row = find_binary(current_token);
        if (!row || row->level < lowest || row->level > ceiling) break;
        int level = row->level;
        // Relational operators are made unsigned by the left operand alone
        // (all of this level so far), before the right one is seen.
        int kind = row->op.kind;
        if (level == BL_RELATIONAL && left.type->kind == TY_UNSIGNED) kind = row->op.unsigned_kind;
        next_token();
        Operand right;
        right.type = level + 1 == BL_COUNT ? parse_unary(&right.node) : parse_binary_level(&right.node, level + 1);
        ceiling = level;
        if (!right.type) {
            report_missing(7);
            if (level == BL_ADDITIVE || level == BL_MULTIPLICATIVE) ceiling = level - 1;
            continue;
        }
        right.height = parsed_height;
        Operand made = binary_node(level, &row->op, kind, left, right);
        if (!too_tall(made.height)) left = made;
    }
    *out = left.node;
    parsed_height = left.height;
    return left.type;
}

Type* parse_logical_or(ExprNode** out) {
    return parse_binary_level(out, BL_LOGICAL_OR);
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
