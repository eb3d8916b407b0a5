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
    constexpr unsigned plain = 1u << AM_DREG | 1u << AM_AREG | 1u << AM_IND | 1u << AM_DISP |
                               1u << AM_INDEX_D | 1u << AM_INDEX_A | 1u << AM_ABS;
    return op && op->kind >= 0 && op->kind < 32 && ((plain >> op->kind) & 1u);
}

// `move A,B; move B,A` (same size): the second moves back what is there
// already and goes. Not when B is an address register (the second move
// would be the one that sets the flags), not between two memory places
// (they may overlap), and not when writing B changes A or its address.
// (The rule past its first tests, apart: they are made for every move
// the walks pass.)
[[gnu::noinline]] static bool drop_reload_shape(Instruction* in, Instruction* back) {
    if (!operands_equal(back->src, in->dst) || !operands_equal(back->dst, in->src)) return false;
    const AddrMode* a = in->src;
    const AddrMode* b = in->dst;
    if (!is_plain_place(a) || !is_plain_place(b) || is_areg(b)) return false;
    if (!is_register(a) && !is_register(b)) return false;
    if (address_regs(a) & register_bit(b)) return false;
    unlink_instruction(back);
    return true;
}

bool rule_drop_reload(Instruction* in) {
    if (in->opcode != OP_MOVE) return false;
    Instruction* back = in->next;
    if (!back || back->opcode != OP_MOVE || back->size != in->size) return false;
    return drop_reload_shape(in, back);
}

// Whether `op` steps an address register that `place` is read through.
static bool autoincremented(const AddrMode* op, const AddrMode* place) {
    if (!op || (op->kind != AM_POSTINC && op->kind != AM_PREDEC)) return false;
    return (address_regs(place) & areg_bit(op->reg)) != 0;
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
    // A byte moved from memory to memory: the source keeps its value (a
    // destination at the same place got the same byte), so the flags are
    // its own, unless the move stepped a register the source is read by.
    if (!same && before->opcode == OP_MOVE && before->size == SZ_BYTE &&
        operands_equal(before->src, in->src) && !autoincremented(before->dst, in->src))
        same = true;
    if (!same) return false;
    unlink_instruction(in);
    return true;
}

static bool is_push(const Instruction* in) {
    return in->opcode == OP_MOVE && in->size == SZ_LONG && in->dst && in->dst->kind == AM_PREDEC &&
           in->dst->reg == 7;
}

// `add #4n,a7` (the pop of a call's arguments) followed by the n pushes of
// the next call: the pushes store into the slots instead (the k-th of n at
// 4(n-k)(a7)) and the pop goes. Between them only straight code that does
// not name a7 (no label, branch or call); no pushed operand names a7.
bool rule_merge_pop_push(Instruction* in) {
    int32_t bytes = 0;
    if (in->opcode != OP_ADD || !is_areg(in->dst) || in->dst->reg != 7 || !in->src ||
        in->src->kind != AM_IMM || !in->src->expr || in->src->expr->kind != EX_CONSTANT)
        return false;
    bytes = node_value(in->src->expr);
    if (bytes <= 0 || bytes % 4 != 0 || bytes > 64) return false;
    int wanted = bytes / 4;
    Instruction* pushes[16];
    int found = 0;
    for (Instruction* e = in->next; e && found < wanted; e = e->next) {
        if (e->opcode == OP_LABEL || e->opcode == OP_JSR || is_branch(e->opcode) ||
            !reg_effect(e).known)
            return false;
        if (is_push(e)) {
            if (value_regs(e->src) & areg_bit(7)) return false;
            pushes[found++] = e;
            continue;
        }
        if ((value_regs(e->src) | value_regs(e->dst)) & areg_bit(7)) return false;
    }
    if (found < wanted) return false;
    for (int k = 0; k < found; k++) {
        AddrMode* slot = copy_operand(pushes[k]->dst);
        int offset = 4 * (found - 1 - k);
        slot->kind = offset ? AM_DISP : AM_IND;
        if (offset) slot->expr = new_value_node(EX_CONSTANT, offset);
        pushes[k]->dst = slot;
    }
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

// Whether an entry may change the registers `regs` (whole or in part) or,
// with `memory`, any memory place.
static bool may_change(const Instruction* e, RegSet regs, bool memory) {
    switch (e->opcode) {
    case OP_CMP: case OP_CMPI: case OP_TST:
        for (const AddrMode* op : {e->src, e->dst})
            if (op && (op->kind == AM_POSTINC || op->kind == AM_PREDEC) && (address_regs(op) & regs))
                return true;
        return false;
    case OP_CLR: case OP_NEG: case OP_NOT: case OP_EXT: case OP_SWAP:
        if (register_bit(e->src) & regs) return true;
        return memory && !register_bit(e->src);
    case OP_MOVE: case OP_MOVEQ: case OP_ADD: case OP_ADDI: case OP_ADDQ: case OP_SUB:
    case OP_SUBI: case OP_SUBQ: case OP_MULS: case OP_MULU: case OP_DIVS: case OP_DIVU:
    case OP_AND: case OP_OR: case OP_EOR: case OP_ASL: case OP_ASR: case OP_LEA:
        if (register_bit(e->dst) & regs) return true;
        for (const AddrMode* op : {e->src, e->dst})
            if (op && (op->kind == AM_POSTINC || op->kind == AM_PREDEC) && (address_regs(op) & regs))
                return true;
        return memory && e->dst && !register_bit(e->dst);
    default: return true;
    }
}

// `move.s X,dN` when an entry before it in the same straight run (no label
// between; a conditional branch is passed, its fall-through has no other
// way in) already moved X into dN at the same size and nothing since
// changed dN, X's address registers or, for X in memory, any memory: the
// second load goes. Not when its flags are read afterwards (the first
// load's may have been replaced since), nor for an auto-increment X.
bool rule_drop_repeated_load(Instruction* in) {
    if (in->opcode != OP_MOVE || !in->dst || in->dst->kind != AM_DREG || !is_plain_place(in->src))
        return false;
    RegSet regs = dreg_bit(in->dst->reg) | address_regs(in->src);
    bool memory = !is_register(in->src);
    if (register_bit(in->src) & dreg_bit(in->dst->reg)) return false;
    regs |= register_bit(in->src);
    int steps = 0;
    for (Instruction* e = in->prev; e && steps < 12; e = e->prev, steps++) {
        if (e->opcode == OP_LABEL) return false;
        if (is_conditional_branch(e->opcode)) continue;
        // The same data register first (the cheaper test).
        if (e->opcode == OP_MOVE && e->size == in->size && e->dst && e->dst->kind == AM_DREG &&
            e->dst->reg == in->dst->reg && operands_equal(e->src, in->src)) {
            if (!flags_unread_after(in)) return false;
            unlink_instruction(in);
            return true;
        }
        if (may_change(e, regs, memory)) return false;
    }
    return false;
}

// `add #n,a7` right before `unlk a6`: the unlink sets a7 from a6 anyway,
// so the pop of the last call's arguments goes. Not with anything between
// (a register restore reads through a7).
bool rule_drop_pop_before_unlink(Instruction* in) {
    if (in->opcode != OP_ADD || !is_areg(in->dst) || in->dst->reg != 7 || !in->src ||
        in->src->kind != AM_IMM)
        return false;
    Instruction* next = in->next;
    if (!next || next->opcode != OP_UNLK) return false;
    unlink_instruction(in);
    return true;
}

// `move dN,dN` moves nothing; it goes when its flags are not read.
bool rule_drop_self_move(Instruction* in) {
    if (in->opcode != OP_MOVE || !in->src || !in->dst || in->src->kind != AM_DREG ||
        in->dst->kind != AM_DREG || in->src->reg != in->dst->reg)
        return false;
    if (!flags_unread_after(in)) return false;
    unlink_instruction(in);
    return true;
}

// The condition that holds for `cmp b,a` when `cc` holds for `cmp a,b`.
static int swapped_condition(int opcode) {
    switch (opcode) {
    case OP_BEQ: case OP_BNE: return opcode;
    case OP_BLT: return OP_BGT;
    case OP_BGT: return OP_BLT;
    case OP_BLE: return OP_BGE;
    case OP_BGE: return OP_BLE;
    case OP_BHI: return OP_BLO;
    case OP_BLO: return OP_BHI;
    case OP_BHS: return OP_BLS;
    case OP_BLS: return OP_BHS;
    default: return -1;
    }
}

// `move.s M,dT; cmp.s dX,dT; bcc L` becomes `cmp.s M,dX; b(swapped cc) L`:
// the value is compared where it is (M is read with the registers the
// move read it with). Only when dT is dead after the compare on both ways
// of the branch and neither way reads the flags again before setting them.
bool rule_compare_in_place(Instruction* in) {
    Instruction* cmp = in->next;
    if (!cmp || cmp->opcode != OP_CMP || in->opcode != OP_MOVE || !in->dst ||
        in->dst->kind != AM_DREG || !is_plain_place(in->src) || is_areg(in->src))
        return false;
    if (cmp->size != in->size || !cmp->src || !cmp->dst || cmp->src->kind != AM_DREG ||
        !operands_equal(cmp->dst, in->dst) || cmp->src->reg == in->dst->reg)
        return false;
    Instruction* branch = cmp->next;
    if (!branch || !is_conditional_branch(branch->opcode)) return false;
    Instruction* target = label_entry(branch_target(branch));
    if (!target) return false;
    if (!flags_unread_after(branch) || !flags_unread_after(target)) return false;
    if (!dead_after(cmp, dreg_bit(in->dst->reg))) return false;
    cmp->dst = copy_operand(cmp->src);
    cmp->src = copy_operand(in->src);
    branch->opcode = static_cast<Opcode>(swapped_condition(branch->opcode));
    unlink_instruction(in);
    return true;
}
