// The arithmetic and bitwise operators. Each evaluates its left operand into
// a scratch register, then its right operand wherever the instruction can
// take it, brings the left one back from the stack if the right one's
// evaluation pushed it, and applies the instruction to the left register.
// Multiply and divide are the 68000's 16-bit forms with a 32-bit result.
#include "codegen/expr_codegen.h"

#include "codegen/temporaries.h"

namespace {

constexpr int ANY_OPERAND = REQ_DREG | REQ_AREG | REQ_MEMORY | REQ_IMMEDIATE;
// Sources that and, or, multiply and divide take: no address register.
constexpr int DATA_SOURCE = REQ_DREG | REQ_MEMORY | REQ_IMMEDIATE;
constexpr int SCRATCH_DREG = REQ_DREG | REQ_SCRATCH;
constexpr int SCRATCH_REG = REQ_DREG | REQ_AREG | REQ_SCRATCH;

// The common shape: l = left in `left_request`, r = right in
// `right_request` and `right_size`, then `opcode` from r to l.
AddrMode* gen_binary(ExprNode* node, int request, int size, int opcode, int left_request,
                     int right_request, int right_size) {
    AddrMode* l = gen_expr(node->left, left_request, size);
    AddrMode* r = gen_expr(node->right, right_request, right_size);
    if (!l || !r)
        return abandon_operands(l, r);
    restore_temp(l);
    emit_instruction(opcode, size, r, l);
    release_temp(r);
    make_legal(l, request, size);
    return l;
}

}  // namespace

AddrMode* gen_unary(ExprNode* node, int request, int size, int opcode) {
    AddrMode* v = gen_expr(node->left, SCRATCH_DREG, size);
    if (!v)
        return nullptr;
    emit_instruction(opcode, size, v, nullptr);
    make_legal(v, request, size);
    return v;
}

AddrMode* gen_arith(ExprNode* node, int request, int size, int opcode) {
    int right_request = (opcode == OP_AND || opcode == OP_OR) ? DATA_SOURCE : ANY_OPERAND;
    return gen_binary(node, request, size, opcode, SCRATCH_REG, right_request, size);
}

// The 68000 exclusive-or takes its source from a data register only.
AddrMode* gen_xor(ExprNode* node, int request, int size) {
    return gen_binary(node, request, size, OP_EOR, SCRATCH_DREG, REQ_DREG, size);
}

// The count is a data register or an immediate, used as a byte. A right
// shift brings the bits above the wanted width down into it, so it works in
// at least the width of the value shifted; the caller uses the low part.
AddrMode* gen_shift(ExprNode* node, int request, int size, int opcode) {
    int width = size;
    if (opcode == OP_ASR && natural_size(node->left) > width)
        width = natural_size(node->left);
    return gen_binary(node, request, width, opcode, SCRATCH_DREG, REQ_DREG | REQ_IMMEDIATE,
                      SZ_BYTE);
}

namespace {

// A signed multiply by 2 to the power 1 to 14 ends as a long shift left
// (the peephole pass rewrites it so), which reads all 32 bits of the
// multiplicand: it must then hold the value extended to a long.
// The node whose operand a factor ends as: a comma's value is its right side.
const ExprNode* value_node(const ExprNode* node) {
    while (node && node->kind == EX_SEQUENCE)
        node = node->right;
    return node;
}

bool becomes_long_shift(const ExprNode* factor, int opcode) {
    factor = value_node(factor);
    if (opcode != OP_MULS || !factor || factor->kind != EX_CONSTANT)
        return false;
    int32_t v = node_value(factor);
    return v >= 2 && v <= 16384 && (v & (v - 1)) == 0;
}

}  // namespace

// 16 by 16 bit multiply; the product is long whatever was asked for. A
// constant factor is put on the right, where it becomes the source. A
// signed factor 1 is how the index of a char element reaches here where
// the tree was not folded: the index is the long product itself, as it is
// where the factor was folded away.
AddrMode* gen_multiply(ExprNode* node, int request, int opcode) {
    if (node->left && node->left->kind == EX_CONSTANT)
        swap_operands(node);
    const ExprNode* factor = node->right;
    if (opcode == OP_MULS && factor && factor->kind == EX_CONSTANT && node_value(factor) == 1)
        return gen_expr(node->left, request, SZ_LONG);
    int left_size = becomes_long_shift(node->right, opcode) ? SZ_LONG : SZ_WORD;
    AddrMode* l = gen_expr(node->left, SCRATCH_DREG, left_size);
    AddrMode* r = gen_expr(node->right, DATA_SOURCE, SZ_WORD);
    if (!l || !r)
        return abandon_operands(l, r);
    restore_temp(l);
    emit_instruction(opcode, SZ_NONE, r, l);
    release_temp(r);
    make_legal(l, request, SZ_LONG);
    return l;
}

// 32 by 16 bit divide: the quotient lands in the low word, the remainder in
// the high word; either is then sign-extended to a long. The dividend stays
// on the left even when it is a constant.
AddrMode* gen_divmod(ExprNode* node, int request, int opcode, bool remainder) {
    AddrMode* l = gen_expr(node->left, SCRATCH_DREG, SZ_LONG);
    AddrMode* r = gen_expr(node->right, DATA_SOURCE, SZ_WORD);
    if (!l || !r)
        return abandon_operands(l, r);
    restore_temp(l);
    emit_instruction(opcode, SZ_NONE, r, l);
    if (remainder)
        emit_instruction(OP_SWAP, SZ_NONE, l, nullptr);
    emit_instruction(OP_EXT, SZ_LONG, l, nullptr);
    // The divisor's register is given back first: a copy of the result
    // made for the request must not land in a register that is then freed.
    release_temp(r);
    make_legal(l, request, SZ_LONG);
    return l;
}
