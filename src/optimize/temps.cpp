// Rules on temporaries: a value computed in a temporary only to be moved
// into a register variable is computed there directly.
#include "optimize/rules.h"
#include "optimize/flow.h"

// Whether `in` is an operation that updates data register `reg` in place
// and reads nothing else that matters here: two-operand arithmetic with
// `reg` as its destination, or a one-operand update of it.
static bool updates_in_place(const Instruction* in, int reg) {
    const AddrMode* target = nullptr;
    switch (in->opcode) {
    case OP_ADD: case OP_SUB: case OP_AND: case OP_OR: case OP_EOR: case OP_ASL: case OP_ASR:
    case OP_MULS: case OP_MULU:
        target = in->dst;
        break;
    case OP_NEG: case OP_NOT: case OP_EXT:
        target = in->src;
        break;
    default: return false;
    }
    return target && target->kind == AM_DREG && target->reg == reg;
}

static void rename_register(AddrMode*& op, int from, int to) {
    if (op && op->kind == AM_DREG && op->reg == from) {
        op = copy_operand(op);
        op->reg = static_cast<uint8_t>(to);
    }
}

// `move.l X,dT; op...,dT (up to four); move.l dT,dV` becomes
// `move.l X,dV; op...,dV` when dT is dead after the last move, nothing in
// the run names dV (its old value is not read), X does not name dT, and the
// flags of the last move are not read (the ops' flags are not a move's).
// X may be dV itself when an op follows (`x = x + 2`): the ops work on dV
// and the first move goes.
bool rule_compute_in_place(Instruction* in) {
    if (in->opcode != OP_MOVE || in->size != SZ_LONG || !in->dst || in->dst->kind != AM_DREG)
        return false;
    int temp = in->dst->reg;
    if (value_regs(in->src) & dreg_bit(temp)) return false;
    Instruction* last = in->next;
    int ops = 0;
    while (last && ops <= 4 && updates_in_place(last, temp)) {
        last = last->next;
        ops++;
    }
    if (!last || last->opcode != OP_MOVE || last->size != SZ_LONG || !last->src || !last->dst ||
        last->src->kind != AM_DREG || last->src->reg != temp || last->dst->kind != AM_DREG ||
        last->dst->reg == temp)
        return false;
    int target = last->dst->reg;
    bool from_target = ops > 0 && in->src->kind == AM_DREG && in->src->reg == target;
    for (Instruction* e = from_target ? in->next : in; e != last; e = e->next)
        if ((value_regs(e->src) | value_regs(e->dst)) & dreg_bit(target)) return false;
    if (!flags_unread_after(last) || !dead_after(last, dreg_bit(temp))) return false;
    for (Instruction* e = in; e != last; e = e->next) {
        rename_register(e->src, temp, target);
        rename_register(e->dst, temp, target);
    }
    unlink_instruction(last);
    if (from_target) unlink_instruction(in);
    return true;
}

// The operations a load is folded into.
static bool folds_load(int opcode) {
    switch (opcode) {
    case OP_ADD: case OP_SUB: case OP_AND: case OP_OR: case OP_CMP: return true;
    default: return false;
    }
}

// `move.s M,dT; op.s dT,dX` for add, subtract, and, or or compare, with dT
// dead afterwards: `op.s M,dX`, the value used where it is (M is read with
// the registers the move read it with). Not when dX is dT, nor for an
// auto-increment M (its step would be the same, but the rule stays with
// plain places).
bool rule_fold_load(Instruction* in) {
    Instruction* op = in->next;
    if (!op || !folds_load(op->opcode)) return false;
    if (in->opcode != OP_MOVE || !in->src || !in->dst || in->dst->kind != AM_DREG) return false;
    switch (in->src->kind) {
    case AM_DREG: case AM_IND: case AM_DISP: case AM_INDEX_D: case AM_INDEX_A: case AM_ABS:
    case AM_IMM:
        break;
    default: return false;
    }
    if (op->size != in->size || !op->src || !op->dst || op->src->kind != AM_DREG ||
        op->src->reg != in->dst->reg || op->dst->kind != AM_DREG || op->dst->reg == in->dst->reg)
        return false;
    if (!dead_after(op, dreg_bit(in->dst->reg))) return false;
    op->src = copy_operand(in->src);
    unlink_instruction(in);
    return true;
}
