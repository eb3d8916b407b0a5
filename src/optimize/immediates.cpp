// Two constant adds or subtracts in a row on one register.
#include "optimize/rules.h"
#include "optimize/flow.h"

namespace {

// An add or a subtract of any form.
bool adds_or_subtracts(int opcode) {
    switch (opcode) {
    case OP_ADD: case OP_ADDI: case OP_ADDQ: case OP_SUB: case OP_SUBI: case OP_SUBQ: return true;
    default: return false;
    }
}

// The amount `in` adds to its register (a subtract adds the negation),
// sign-extended from its size as an address register takes it.
bool added_constant(const Instruction* in, int reg, int64_t* amount) {
    int32_t k = 0;
    bool add = in->opcode == OP_ADD || in->opcode == OP_ADDI || in->opcode == OP_ADDQ;
    if (!adds_or_subtracts(in->opcode) || reg_number(in->dst) != reg || !constant_immediate(in->src, &k))
        return false;
    if (in->size == SZ_WORD) k = static_cast<int16_t>(k);
    else if (in->size != SZ_LONG) return false;
    *amount = add ? k : -static_cast<int64_t>(k);
    return true;
}

}  // namespace

// `add #a,R; sub #b,R` (any mix of adds and subtracts by constants) becomes
// one `add.l #a-b,R`, or goes when a-b is 0. For a data register only at
// long size and when the flags of the second are not read (the sum's
// carry and overflow are not the pair's); an address register takes any
// size and sets no flags.
bool rule_combine_constant_adds(Instruction* in) {
    int reg = reg_number(in->dst);
    Instruction* next = in->next;
    int64_t a = 0, b = 0;
    if (reg < 0 || reg == 15 || !next || !adds_or_subtracts(next->opcode) ||
        !added_constant(in, reg, &a) || !added_constant(next, reg, &b))
        return false;
    bool data = reg < 8;
    if (data && (in->size != SZ_LONG || next->size != SZ_LONG || !flags_unread_after(next))) return false;
    int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(a + b));
    unlink_instruction(next);
    if (sum == 0) {
        unlink_instruction(in);
        return true;
    }
    in->opcode = OP_ADD;
    in->size = SZ_LONG;
    in->src = immediate_operand(sum);
    return true;
}

namespace {

// The width `in` writes into its data register (a move without a size
// counted as a long, to be safe either way).
int load_width(const Instruction* in) {
    if (in->opcode == OP_MOVEQ || in->size == SZ_NONE) return SZ_LONG;
    return in->size;
}

// Whether `p` is a move into data register `reg` that does not read it and
// writes at least the part of it a load of `width` wrote: `move.w X,dN`
// after `move.w Y,dN` leaves nothing of Y (the upper word is neither's).
bool covers_load(const Instruction* p, int reg, int width) {
    if (p->opcode != OP_MOVE || !p->dst || p->dst->kind != AM_DREG || p->dst->reg != reg) return false;
    if (p->size != SZ_BYTE && p->size != SZ_WORD && p->size != SZ_LONG) return false;
    return p->size >= width && !(value_regs(p->src) & dreg_bit(reg));
}

}  // namespace

// Whether the entries right after `in` (no label or branch between)
// replace data register `reg` before reading it: whole, or the part of it
// `in` wrote.
bool replaced_next(const Instruction* in, int reg) {
    const Instruction* p = in->next;
    int width = load_width(in);
    for (int steps = 0; p && steps < 4; steps++, p = p->next) {
        if (p->opcode == OP_LABEL || is_branch(p->opcode)) return false;
        if (covers_load(p, reg, width)) return true;
        RegEffect e = reg_effect(p);
        if (!e.known || (e.reads & dreg_bit(reg))) return false;
        if (e.writes & dreg_bit(reg)) return true;
    }
    return false;
}

// `move.s X,dN` (or moveq, or clr dN) whose register is replaced before
// anything reads it and whose flags are not read: the load goes (the
// condition of `while (1)` left after its test went, the value of an
// assignment nobody uses). X a constant, when no path reads dN before
// writing it; a constant, a memory place read without stepping or a data
// register, when the entries right after it replace dN (a byte or word
// load also by a move of its width or wider).
bool rule_drop_dead_load(Instruction* in) {
    const AddrMode* target = in->opcode == OP_CLR ? in->src : in->dst;
    if (!target || target->kind != AM_DREG) return false;
    int reg = target->reg;
    bool constant = in->opcode == OP_CLR || in->opcode == OP_MOVEQ || constant_immediate(in->src);
    if (in->opcode != OP_CLR && in->opcode != OP_MOVE && in->opcode != OP_MOVEQ) return false;
    if (!constant && (!in->src || !(is_plain_memory(in->src) || in->src->kind == AM_DREG))) return false;
    // Another load: the few entries after it first (they mostly read it).
    if (!constant && !replaced_next(in, reg)) return false;
    if (!flags_unread_after(in)) return false;
    if (constant && !dead_after(in, dreg_bit(reg)) && !replaced_next(in, reg)) return false;
    unlink_instruction(in);
    return true;
}

// `move.s X,M` (or `clr.s M`) followed, within a few entries that touch
// no memory and leave M's address registers alone (no label or branch
// between), by a move of a register or a constant, or a clear, into the
// same M at the same size: the first store goes when its flags are not
// read. Not for an operand that steps a register.
bool rule_drop_overwritten_store(Instruction* in) {
    const AddrMode* place = in->opcode == OP_CLR ? in->src : in->opcode == OP_MOVE ? in->dst : nullptr;
    if (!place || !is_plain_memory(place) || (in->opcode == OP_MOVE && steps_operand(in->src))) return false;
    RegSet base = address_regs(place);
    const Instruction* p = in->next;
    for (int steps = 0; p && steps < 4; steps++, p = p->next) {
        if (p->opcode == OP_LABEL || is_branch(p->opcode)) return false;
        RegEffect e = reg_effect(p);
        if (!e.known) return false;
        const AddrMode* target = p->opcode == OP_CLR ? p->src : p->opcode == OP_MOVE ? p->dst : nullptr;
        if (target && p->size == in->size && operands_equal(target, place) &&
            (p->opcode == OP_CLR || !is_plain_memory(p->src)) && !steps_operand(p->src)) {
            if (!flags_unread_after(in)) return false;
            unlink_instruction(in);
            return true;
        }
        if (is_plain_memory(p->src) || is_plain_memory(p->dst) || steps_operand(p->src) ||
            steps_operand(p->dst) || (e.writes & base) || p->opcode == OP_JSR)
            return false;
    }
    return false;
}
