// Loads: the operand through which a char, short or long object is read,
// and the memory operand for an address that is a sum. A load stays a
// memory operand whenever the caller accepts memory in the object's own
// size; constant offsets become displacements and sums of register
// variables become the indexed forms.
#include "codegen/expr_codegen.h"

#include "codegen/temporaries.h"
#include "driver/pools.h"

namespace {

int load_size(int kind) {
    switch (kind) {
    case EX_LOAD_BYTE: return SZ_BYTE;
    case EX_LOAD_WORD: return SZ_WORD;
    default: return SZ_LONG;
    }
}

bool is_register_node(const ExprNode* node) { return node && node->kind == EX_REGISTER; }

bool is_address_register_node(const ExprNode* node) {
    return is_register_node(node) && node_value(node) >= 8;
}

// A local or parameter is read directly at its offset from a6.
AddrMode* frame_slot(const ExprNode* frame_address) {
    AddrMode* op = pool_new<AddrMode>();
    op->kind = AM_DISP;
    op->reg = 6;
    op->expr = new_value_node(EX_CONSTANT, node_value(frame_address));
    return op;
}

// Any other address: evaluated into an address register (read through it)
// or an immediate (a global, external or static read at its address).
AddrMode* computed_address(ExprNode* address) {
    AddrMode* op = gen_expr(address, REQ_AREG | REQ_IMMEDIATE, SZ_LONG);
    if (!op)
        return nullptr;
    // A value that skipped the legality step (a truth value, a product
    // assigned in place) may still sit in a data register, which cannot
    // address memory.
    if (op->kind == AM_DREG)
        make_legal(op, REQ_AREG, SZ_LONG);
    if (op->kind == AM_AREG)
        op->kind = AM_IND;
    else if (op->kind == AM_IMM)
        op->kind = AM_ABS;
    return op;
}

// Both operands of the sum are register variables, one an address register:
// displacement 0 from the base with the other as a long index.
AddrMode* indexed_address(ExprNode* sum) {
    AddrMode* base;
    if (is_address_register_node(sum->left)) {
        base = gen_expr(sum->left, REQ_AREG, SZ_LONG);
        AddrMode* index = gen_expr(sum->right, REQ_DREG | REQ_AREG, SZ_LONG);
        base->kind = index->kind == AM_DREG ? AM_INDEX_D : AM_INDEX_A;
        base->index_reg = index->reg;
    } else {
        base = gen_expr(sum->right, REQ_AREG, SZ_LONG);
        base->kind = AM_INDEX_D;
        base->index_reg = static_cast<uint8_t>(node_value(sum->left));
    }
    base->expr = new_value_node(EX_CONSTANT, 0);
    return base;
}

bool holds_address_temp(const AddrMode* op) {
    return op->kind != AM_DREG && op->kind != AM_IMM && op->kind != AM_ABS && op->reg <= 1;
}

// The sum of b and o when o holds the newest address temporary. A copy of
// b claimed now would take the register after o's, which o's release then
// frees while the sum still lives there; so the sum is formed in b's own
// temporary (claimed before o's), or else in o's.
AddrMode* sum_in_claimed_register(AddrMode* b, AddrMode* o) {
    if (b->kind == AM_AREG && holds_address_temp(b)) {
        emit_instruction(OP_ADD, SZ_LONG, o, b);
        b->kind = AM_IND;
        release_temp(o);
        return b;
    }
    make_legal(o, REQ_AREG | REQ_SCRATCH, SZ_LONG);
    emit_instruction(OP_ADD, SZ_LONG, b, o);
    release_temp(b);
    o->kind = AM_IND;
    return o;
}

}  // namespace

AddrMode* gen_deref(ExprNode* node, int request, int size) {
    int s = load_size(node->kind);
    ExprNode* a = node->left;
    AddrMode* op;
    if (a && a->kind == EX_ADD)
        op = gen_sum_address(a);
    else if (a && a->kind == EX_FRAME_ADDRESS)
        op = frame_slot(a);
    else
        op = computed_address(a);
    if (!op)
        return nullptr;
    widen(op, s, size, request);
    make_legal(op, request, size);
    return op;
}

AddrMode* gen_sum_address(ExprNode* sum) {
    if (is_register_node(sum->left) && is_register_node(sum->right) &&
        (is_address_register_node(sum->left) || is_address_register_node(sum->right)))
        return indexed_address(sum);
    AddrMode* b = gen_expr(sum->left, REQ_AREG | REQ_IMMEDIATE, SZ_LONG);
    if (b && b->kind == AM_IMM && fits_displacement(b->expr)) {
        // Constant on the left: a displacement from the right operand.
        AddrMode* o = gen_expr(sum->right, REQ_AREG, SZ_LONG);
        if (!o)
            return nullptr;
        o->kind = AM_DISP;
        o->expr = b->expr;
        return o;
    }
    AddrMode* o = gen_expr(sum->right, REQ_DREG | REQ_AREG | REQ_MEMORY | REQ_IMMEDIATE, SZ_LONG);
    if (!b || !o)
        return abandon_operands(b, o);
    if (o->kind == AM_IMM && fits_displacement(o->expr) && b->kind == AM_AREG) {
        // Constant on the right: a displacement from the left operand,
        // popped back first if the right operand's call saved it.
        restore_temp(b);
        o->kind = AM_DISP;
        o->reg = b->reg;
        o->temp_seq = b->temp_seq;
        return o;
    }
    restore_temp(b);
    if (holds_address_temp(o))
        return sum_in_claimed_register(b, o);
    make_legal(b, REQ_AREG | REQ_SCRATCH, SZ_LONG);
    emit_instruction(OP_ADD, SZ_LONG, o, b);
    b->kind = AM_IND;
    release_temp(o);
    return b;
}
