// Rules on moves and tests inside a basic block: a value moved back to
// where it came from, a test of what the entry before has just set the
// flags from, and the stack of a call sequence: an argument pop merged
// with the next push, a saved temporary combined with the result directly.
#include "optimize/rules.h"
#include "optimize/flow.h"

static bool is_areg(const AddrMode* op) { return op && op->kind == AM_AREG; }

static bool is_register(const AddrMode* op) {
    return op && (op->kind == AM_DREG || op->kind == AM_AREG);
}

// Operands a reload rule may look at: a register or a plain memory place
// whose reading changes nothing (no auto-increment, no immediate).
static bool is_plain_place(const AddrMode* op) {
    if (!op) return false;
    switch (op->kind) {
    case AM_DREG: case AM_AREG: case AM_IND: case AM_DISP: case AM_INDEX_D: case AM_INDEX_A:
    case AM_ABS:
        return true;
    default: return false;
    }
}

static bool is_constant(const AddrMode* op, int32_t value) {
    return op && op->kind == AM_IMM && op->expr && op->expr->kind == EX_CONSTANT &&
           node_value(op->expr) == value;
}

// `move A,B; move B,A` (same size): the second moves back what is there
// already and goes. Not when B is an address register (the second move
// would be the one that sets the flags), not between two memory places
// (they may overlap), and not when writing B changes A or its address.
bool rule_drop_reload(Instruction* in) {
    if (in->opcode != OP_MOVE) return false;
    Instruction* back = in->next;
    if (!back || back->opcode != OP_MOVE || back->size != in->size) return false;
    if (!operands_equal(back->src, in->dst) || !operands_equal(back->dst, in->src)) return false;
    const AddrMode* a = in->src;
    const AddrMode* b = in->dst;
    if (!is_plain_place(a) || !is_plain_place(b) || is_areg(b)) return false;
    if (!is_register(a) && !is_register(b)) return false;
    if (address_regs(a) & register_bit(b)) return false;
    unlink_instruction(back);
    return true;
}

// The width at which an entry sets N and Z from its destination and clears
// V and C, as a test does; 0 for every other entry. A byte operation with
// an address register is widened when written, so its flags are not a
// byte's.
static int test_like_width(const Instruction* entry) {
    switch (entry->opcode) {
    case OP_MOVEQ: return SZ_LONG;
    case OP_MOVE: case OP_AND: case OP_OR: case OP_EOR: case OP_NOT: case OP_EXT:
        if (is_areg(entry->dst) || (entry->size == SZ_BYTE && is_areg(entry->src))) return 0;
        return entry->size;
    default: return 0;
    }
}

// `tst X` right after an entry that set the flags from X at the same width
// with V and C cleared: the test says nothing new and goes. A move counts
// by its source too when its destination cannot be X's place (a register
// destination, or X a register). Not after a label (another path arrives
// there) and not for an auto-increment operand.
bool rule_drop_test(Instruction* in) {
    if (in->opcode != OP_TST || !is_plain_place(in->src)) return false;
    Instruction* before = in->prev;
    if (!before || before->opcode == OP_LABEL || test_like_width(before) != in->size) return false;
    const AddrMode* place = before->opcode == OP_NOT || before->opcode == OP_EXT ? before->src
                                                                                 : before->dst;
    bool same = operands_equal(place, in->src);
    if (!same && before->opcode == OP_MOVE && operands_equal(before->src, in->src) &&
        (is_register(before->dst) || is_register(in->src)) &&
        !(address_regs(in->src) & register_bit(before->dst)))
        same = true;
    if (!same) return false;
    unlink_instruction(in);
    return true;
}

// `add #4,a7` (the pop of a call's one argument) before `move.l X,-(a7)`:
// the push overwrites the slot instead, `move.l X,(a7)`. Not when X reads
// a7 (its place would move).
bool rule_merge_pop_push(Instruction* in) {
    if (in->opcode != OP_ADD || !is_areg(in->dst) || in->dst->reg != 7 || !is_constant(in->src, 4))
        return false;
    Instruction* push = in->next;
    if (!push || push->opcode != OP_MOVE || push->size != SZ_LONG || !push->dst ||
        push->dst->kind != AM_PREDEC || push->dst->reg != 7)
        return false;
    if (value_regs(push->src) & areg_bit(7)) return false;
    AddrMode* top = copy_operand(push->dst);
    top->kind = AM_IND;
    push->dst = top;
    unlink_instruction(in);
    return true;
}

// `move.l dA,dB; move.l (a7)+,dA; op.l dB,dA` for a commutative add, and
// or or: `op.l (a7)+,dA`, the saved value combined with the result
// directly. Only when dB is dead afterwards; only at long size (a word
// would pop two bytes).
bool rule_combine_pop(Instruction* in) {
    if (in->opcode != OP_MOVE || in->size != SZ_LONG || !in->src || !in->dst ||
        in->src->kind != AM_DREG || in->dst->kind != AM_DREG || in->src->reg == in->dst->reg)
        return false;
    Instruction* pop = in->next;
    if (!pop || pop->opcode != OP_MOVE || pop->size != SZ_LONG || !pop->src ||
        pop->src->kind != AM_POSTINC || pop->src->reg != 7 || !operands_equal(pop->dst, in->src))
        return false;
    Instruction* op = pop->next;
    if (!op || op->size != SZ_LONG) return false;
    if (op->opcode != OP_ADD && op->opcode != OP_AND && op->opcode != OP_OR) return false;
    if (!operands_equal(op->src, in->dst) || !operands_equal(op->dst, in->src)) return false;
    if (!dead_after(op, register_bit(in->dst))) return false;
    op->src = copy_operand(pop->src);
    unlink_instruction(in);
    unlink_instruction(pop);
    return true;
}
