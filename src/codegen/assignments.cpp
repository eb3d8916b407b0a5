// Plain and compound assignments, postfix increments and decrements, and the
// conditional operator.
//
// The target of an assignment is a load node (or a register variable), so
// generating it with a request that accepts memory leaves it as the operand
// that addresses the object; the value is computed into a register or
// immediate and stored through it. A generator whose operand is missing
// (null after a "DIAG - " message) emits nothing for the instruction that
// needed it, gives back what it holds and returns null.
#include "codegen/assignments.h"

#include "codegen/branch_regions.h"
#include "codegen/conditions.h"
#include "codegen/expr_codegen.h"
#include "codegen/temporaries.h"
#include "output/asm_writer.h"

namespace {

int max_size(int a, int b) { return a > b ? a : b; }

// The size of the object assigned: the width of the load, long for a
// register variable (and for any value that is not a load).
int target_size(const ExprNode* target) {
    if (target && target->kind == EX_LOAD_BYTE)
        return SZ_BYTE;
    if (target && target->kind == EX_LOAD_WORD)
        return SZ_WORD;
    return SZ_LONG;
}

AddrMode* give_up(AddrMode* earlier, AddrMode* later) {
    restore_temp(earlier);
    release_temp(later);
    release_temp(earlier);
    return nullptr;
}

// The constant as a target of `size` bytes holds it, read back as a long.
ExprNode* narrowed_constant(ExprNode* constant, int size) {
    int32_t v = node_value(constant);
    int32_t held = size == SZ_BYTE ? static_cast<int8_t>(v) : static_cast<int16_t>(v);
    return held == v ? constant : new_value_node(EX_CONSTANT, held);
}

// A data temporary given to this generator is its own to change.
bool is_data_temporary(const AddrMode* op) { return op->kind == AM_DREG && op->reg <= 2; }

// Whether the memory operand m finds its address through the register that
// the register operand reg names (as base or as index).
bool addressed_through(const AddrMode* m, const AddrMode* reg) {
    bool base = reg->kind == AM_AREG && m->reg == reg->reg;
    switch (m->kind) {
    case AM_IND: case AM_POSTINC: case AM_PREDEC: case AM_DISP:
        return base;
    case AM_INDEX_D:
        return base || (reg->kind == AM_DREG && m->index_reg == reg->reg);
    case AM_INDEX_A:
        return base || (reg->kind == AM_AREG && m->index_reg == reg->reg);
    default:
        return false;
    }
}

// muls reads a word: a data register or a word in memory serves as it is.
// A byte is copied and extended, an address register copied. A long in
// memory is copied too, since its word at the address is the high half,
// not the low one.
bool needs_word_copy(const AddrMode* p, int c) {
    if (p->kind == AM_DREG)
        return c == SZ_BYTE;
    return c != SZ_WORD || p->kind == AM_AREG;
}

// Stores a data register holding the result of an operation back into the
// target and gives the register back.
void store_copy(AddrMode* copy, AddrMode* target, int size) {
    emit_instruction(OP_MOVE, size, copy, target);
    release_temp(copy);
}

// The two arms of ?: behind its false jump to `if_false`; both leave the
// value in the same register.
AddrMode* gen_arms(ExprNode* then_value, ExprNode* else_value, int arm_request, int size,
                   int if_false, int done) {
    AddrMode* r1 = gen_expr(then_value, arm_request, size);
    release_temp(r1);
    emit_instruction(OP_BRA, SZ_NONE, label_operand(done), nullptr);
    emit_label(if_false);
    AddrMode* r2 = gen_expr(else_value, arm_request, size);
    if (!r1 || !r2) {
        release_temp(r2);
        emit_label(done);
        return nullptr;
    }
    if (!same_operand(r1, r2)) {
        // Take r1's register back and move the else value there.
        release_temp(r2);
        if (r1->kind == AM_DREG)
            alloc_data_temp();
        else
            alloc_addr_temp();
        emit_instruction(OP_MOVE, size, r2, r1);
    }
    emit_label(done);
    return r1;
}

}  // namespace

AddrMode* gen_assign(ExprNode* node, int request, int size) {
    int t = target_size(node->left);
    int a = max_size(size, t);
    // A byte store cannot take its value from an address register.
    AddrMode* r = gen_expr(node->right, t == SZ_BYTE ? 13 : 15, a);
    AddrMode* p = gen_expr(node->left, 15, t);
    if (!r || !p)
        return give_up(r, p);
    restore_temp(r);
    // The value of the assignment is what the target now holds: used wider
    // than the target, it is the stored part extended again, in a data
    // register of its own. A constant is cut down here instead; a char or
    // short loaded for a target at least as wide already is what it holds.
    bool narrowed = t < a && !(request & REQ_DISCARD) && target_size(node->right) > t;
    bool constant = r->kind == AM_IMM && r->expr && r->expr->kind == EX_CONSTANT;
    // A register variable loaded from memory it addresses (p = p->next):
    // once stored, the source no longer reads the same place, so a value
    // still wanted is taken into a temporary first.
    bool clobbered = !(request & REQ_DISCARD) && addressed_through(r, p);
    if ((narrowed || clobbered) && !constant && !is_data_temporary(r))
        make_legal(r, REQ_DREG | REQ_SCRATCH, a);
    emit_instruction(OP_MOVE, t, r, p);
    release_temp(p);
    if (narrowed && constant)
        r->expr = narrowed_constant(r->expr, t);
    else if (narrowed)
        widen(r, t, a);
    make_legal_used_as(r, request, a, size);
    return r;
}

AddrMode* gen_addsub_assign(ExprNode* node, int request, int size, int opcode) {
    int c = natural_size(node->left);
    int a = max_size(size, c);
    AddrMode* l = gen_expr(node->left, 15, c);
    // A register or an immediate: the 68000 has no memory-to-memory add,
    // and adds an address register only into a register, never as a byte.
    bool register_target = l && (l->kind == AM_DREG || l->kind == AM_AREG);
    AddrMode* r = gen_expr(node->right, c == SZ_BYTE || !register_target ? 9 : 11, a);
    if (!l || !r)
        return give_up(l, r);
    restore_temp(l);
    emit_instruction(opcode, c, r, l);
    release_temp(r);
    widen(l, c, a, request);
    make_legal_used_as(l, request, a, size);
    return l;
}

AddrMode* gen_andor_assign(ExprNode* node, int request, int size, int opcode) {
    int c = natural_size(node->left);
    int a = max_size(size, c);
    AddrMode* l = gen_expr(node->left, 15, c);
    AddrMode* r = gen_expr(node->right, 9, a);
    if (!l || !r)
        return give_up(l, r);
    restore_temp(l);
    if (l->kind == AM_AREG) {
        // and/or cannot act on an address register: work on a data copy.
        AddrMode* d = alloc_data_temp();
        emit_instruction(OP_MOVE, SZ_LONG, l, d);
        emit_instruction(opcode, a, r, d);
        store_copy(d, l, a);
    } else {
        emit_instruction(opcode, c, r, l);
    }
    release_temp(r);
    widen(l, c, a, request);
    make_legal_used_as(l, request, a, size);
    return l;
}

AddrMode* gen_shift_assign(ExprNode* node, int request, int size, int opcode) {
    int c = natural_size(node->left);
    int a = max_size(size, c);
    AddrMode* l = gen_expr(node->left, 15, c);
    if (!l) {
        release_temp(gen_expr(node->right, 9, a));
        return nullptr;
    }
    // Only a data register can be shifted by a count in a register.
    bool copied = l->kind != AM_DREG;
    AddrMode* d = l;
    if (copied) {
        d = alloc_data_temp();
        emit_instruction(OP_MOVE, c, l, d);
    }
    AddrMode* r = gen_expr(node->right, 9, a);
    restore_temp(d);
    if (!r) {
        if (copied) {
            release_temp(d);
            restore_temp(l);
        }
        release_temp(l);
        return nullptr;
    }
    emit_instruction(opcode, c, r, d);
    release_temp(r);
    if (copied) {
        // The count's evaluation may have taken the target's address
        // register over; bring it back before the store.
        restore_temp(l);
        store_copy(d, l, c);
    }
    widen(l, c, a, request);
    make_legal_used_as(l, request, a, size);
    return l;
}

// Signed multiply whatever the types; the result is the product as the
// target holds it, extended when it is used wider than the target.
AddrMode* gen_mul_assign(ExprNode* node, int size) {
    int c = natural_size(node->left);
    AddrMode* r = gen_expr(node->right, 17, SZ_WORD);
    AddrMode* p = gen_expr(node->left, 15, c);
    if (!r || !p)
        return give_up(r, p);
    // The target's evaluation may have pushed the multiplier away.
    restore_temp(r);
    AddrMode* q = p;
    if (needs_word_copy(p, c)) {
        q = alloc_data_temp();
        emit_instruction(OP_MOVE, c, p, q);
        if (c == SZ_BYTE)
            emit_instruction(OP_EXT, SZ_WORD, q, nullptr);
        release_temp(q);
    }
    emit_instruction(OP_MULS, SZ_NONE, q, r);
    emit_instruction(OP_MOVE, c, r, p);
    release_temp(p);
    widen(r, c, size);
    return r;
}

// Always a signed division: the dividend is the target widened to a long.
AddrMode* gen_divmod_assign(ExprNode* node, int request, int size, bool remainder) {
    int c = natural_size(node->left);
    AddrMode* d = alloc_data_temp();
    AddrMode* p = gen_expr(node->left, 15, c);
    if (!p) {
        release_temp(d);
        release_temp(gen_expr(node->right, 13, SZ_WORD));
        return nullptr;
    }
    restore_temp(d);
    emit_instruction(OP_MOVE, c, p, d);
    widen(d, c, SZ_LONG);
    AddrMode* r = gen_expr(node->right, 13, SZ_WORD);
    restore_temp(p);
    restore_temp(d);
    if (!r) {
        release_temp(p);
        release_temp(d);
        return nullptr;
    }
    emit_instruction(OP_DIVS, SZ_NONE, r, d);
    release_temp(r);
    if (remainder)
        emit_instruction(OP_SWAP, SZ_NONE, d, nullptr);
    emit_instruction(OP_EXT, SZ_LONG, d, nullptr);
    emit_instruction(OP_MOVE, c, d, p);
    release_temp(p);
    // The extension above made a long of the word; a byte target holds
    // less, and its value used wider is the byte extended.
    if (c == SZ_BYTE && size > c)
        widen(d, c, size);
    make_legal(d, request, size);
    return d;
}

// Postfix ++ and --: the step is a plain integer in the node's right slot.
AddrMode* gen_incdec(ExprNode* node, int request, int size, int opcode) {
    int c = natural_size(node->left);
    AddrMode* step = immediate_operand(static_cast<int32_t>(node->step));
    if (request & REQ_DISCARD) {
        // The old value is not wanted: one add or subtract on the target.
        // The caller gives back the target's temporary, as for every result.
        AddrMode* p = gen_expr(node->left, 15, c);
        if (p)
            emit_instruction(opcode, c, step, p);
        return p;
    }
    // A byte cannot be moved into an address register.
    AddrMode* d = (request & REQ_DREG) || c == SZ_BYTE ? alloc_data_temp() : alloc_addr_temp();
    AddrMode* p = gen_expr(node->left, 15, c);
    if (!p) {
        release_temp(d);
        return nullptr;
    }
    restore_temp(d);
    emit_instruction(OP_MOVE, c, p, d);
    emit_instruction(opcode, c, step, p);
    release_temp(p);
    widen(d, c, size);
    return d;
}

AddrMode* gen_conditional(ExprNode* node, int request, int size) {
    int if_false = next_label;
    int done = next_label + 1;
    next_label += 2;
    int arm_request = (request & (REQ_DREG | REQ_AREG)) | REQ_SCRATCH;
    ExprNode* arms = node->right;
    AddrMode* result = nullptr;
    auto condition = [&] { gen_false_jump(node->left, if_false); };
    auto both_arms = [&] {
        result = gen_arms(arms ? arms->left : nullptr, arms ? arms->right : nullptr, arm_request,
                          size, if_false, done);
    };
    guard_conditional_code(node, condition, both_arms);
    return result;
}
