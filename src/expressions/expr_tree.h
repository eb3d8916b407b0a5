// Expression trees: the form of every expression once it has been read.
#pragma once
#include <cstdint>

enum ExprKind : int32_t {
    EX_SEQUENCE = 0,
    EX_CONSTANT = 6,
    EX_LABEL_ADDRESS = 8,
    EX_NAME_ADDRESS = 9,
    EX_FRAME_ADDRESS = 10,
    EX_LOAD_BYTE = 11,
    EX_LOAD_WORD = 12,
    EX_LOAD_LONG = 13,
    EX_CALL = 17,
    EX_REGISTER = 18,
    EX_ADD = 19,
    EX_SUB = 20,
    EX_MUL = 21,
    EX_MOD = 22,
    EX_DIV = 23,
    EX_SHL = 24,
    EX_SHR = 25,
    EX_CONDITIONAL = 26,
    EX_ASSIGN = 27,
    EX_EQ = 28,
    EX_NE = 29,
    EX_ADD_ASSIGN = 30,
    EX_SUB_ASSIGN = 31,
    EX_MUL_ASSIGN = 32,
    EX_DIV_ASSIGN = 33,
    EX_MOD_ASSIGN = 34,
    EX_SHR_ASSIGN = 35,
    EX_SHL_ASSIGN = 36,
    EX_AND_ASSIGN = 37,
    EX_OR_ASSIGN = 38,
    EX_NEG = 39,
    EX_NOT = 40,
    EX_COMPL = 41,
    EX_LT = 42,
    EX_LE = 43,
    EX_GT = 44,
    EX_GE = 45,
    EX_AND = 46,
    EX_OR = 47,
    EX_LOGAND = 48,
    EX_LOGOR = 49,
    EX_XOR = 50,
    EX_POSTINC = 51,
    EX_POSTDEC = 52,
    EX_UMUL = 53,
    EX_UDIV = 54,
    EX_UMOD = 55,
    EX_UGT = 56,
    EX_UGE = 57,
    EX_ULE = 58,
    EX_ULT = 59,
};

// The two slots are untyped: by kind they hold a child node, a plain value
// (constant, label number, frame offset, register number, step) or a name.
struct ExprNode {
    ExprKind kind;
    union {
        ExprNode* left;
        intptr_t value;      // read as a 32-bit signed value: (int32_t)value
        const char* name;    // EX_NAME_ADDRESS
    };
    union {
        ExprNode* right;
        intptr_t step;       // EX_POSTINC, EX_POSTDEC
    };
};
// A node is made for every operator and operand: the kind keeps the width
// of the integer it replaced.
static_assert(sizeof(ExprKind) == 4);
static_assert(sizeof(void*) != 8 || sizeof(ExprNode) == 24);

ExprNode* new_expr_node(int kind, ExprNode* left, ExprNode* right);
// A leaf whose left slot holds a plain value.
ExprNode* new_value_node(int kind, int32_t value);
ExprNode* new_name_node(const char* name);
inline bool is_lvalue(const ExprNode* node) {
    return node && node->kind >= EX_LOAD_BYTE && node->kind <= EX_LOAD_LONG;
}
// The 32-bit value of a value leaf.
inline int32_t node_value(const ExprNode* node) { return static_cast<int32_t>(node->value); }
// Makes `node` a leaf of `kind` holding `value` (the whole slot is rewritten).
void set_value_node(ExprNode* node, int kind, int32_t value);
