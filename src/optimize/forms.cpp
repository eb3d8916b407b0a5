// Short forms that run no more instructions: an address register cleared
// by `sub.l`, a sum into an address register formed by one `lea`, the
// word source of a multiply or divide read where it lies, a value compared
// with a constant where it lies.
#include "optimize/flow.h"
#include "optimize/rules.h"

namespace {

bool is_reg(const AddrMode* op, AddrModeKind kind) { return op && op->kind == kind && op->reg != 7; }

}  // namespace

// `move.l #0,aN` (written `move.w #0,aN`, four bytes): `sub.l aN,aN`, the
// same zero in two bytes and as fast; neither sets flags. Not for a7.
bool rule_clear_address_register(Instruction* in) {
    if (in->opcode != OP_MOVE || !in->dst || in->dst->kind != AM_AREG || in->dst->reg == 7 ||
        !constant_immediate(in->src) || node_value(in->src->expr) != 0)
        return false;
    in->opcode = OP_SUB;
    in->size = SZ_LONG;
    in->src = areg_operand(in->dst->reg);
    return true;
}

namespace {

// `lea 0(base,index.l),aT` in place of `in`.
void make_lea(Instruction* in, const AddrMode* base, const AddrMode* index, int target) {
    AddrMode* sum = areg_operand(base->reg);
    sum->kind = index->kind == AM_AREG ? AM_INDEX_A : AM_INDEX_D;
    sum->index_reg = index->reg;
    sum->expr = new_value_node(EX_CONSTANT, 0);
    in->opcode = OP_LEA;
    in->size = SZ_NONE;
    in->src = sum;
    in->dst = areg_operand(target);
}

bool is_long_register(const AddrMode* op) { return is_reg(op, AM_DREG) || is_reg(op, AM_AREG); }

}  // namespace

// `move.l X,aT; add.l Y,aT` with one of X and Y an address register and
// the other a register: `lea 0(X,Y.l),aT`, one instruction of the same
// size and speed (neither form sets flags). Not when Y is aT (the add then
// doubles), nor for a7.
bool rule_sum_by_lea(Instruction* in) {
    if (in->opcode != OP_MOVE || in->size != SZ_LONG || !is_reg(in->dst, AM_AREG) ||
        !is_long_register(in->src))
        return false;
    Instruction* add = in->next;
    if (!add || add->opcode != OP_ADD || add->size != SZ_LONG || !operands_equal(add->dst, in->dst) ||
        !is_long_register(add->src) || (add->src->kind == AM_AREG && add->src->reg == in->dst->reg))
        return false;
    const AddrMode* base = in->src->kind == AM_AREG ? in->src : add->src;
    const AddrMode* index = base == in->src ? add->src : in->src;
    if (base->kind != AM_AREG) return false;
    make_lea(in, base, index, in->dst->reg);
    unlink_instruction(add);
    return true;
}

// `add.l aB,dT; move.l dT,aT` with dT dead afterwards and the add's flags
// unread: `lea 0(aB,dT.l),aT`. Not for a7.
bool rule_sum_into_address(Instruction* in) {
    if (in->opcode != OP_ADD || in->size != SZ_LONG || !is_reg(in->src, AM_AREG) ||
        !is_reg(in->dst, AM_DREG))
        return false;
    Instruction* move = in->next;
    if (!move || move->opcode != OP_MOVE || move->size != SZ_LONG || !operands_equal(move->src, in->dst) ||
        !is_reg(move->dst, AM_AREG))
        return false;
    if (!flags_unread_after(move) || !dead_after(move, dreg_bit(in->dst->reg))) return false;
    make_lea(in, in->src, in->dst, move->dst->reg);
    unlink_instruction(move);
    return true;
}

namespace {

bool is_word_source_op(int opcode) {
    return opcode == OP_MULS || opcode == OP_MULU || opcode == OP_DIVS || opcode == OP_DIVU;
}

// The low word of the long at `op` (two bytes further on), or null when
// its displacement is not a constant or would not fit.
AddrMode* low_word(const AddrMode* op) {
    int32_t limit = 32767;
    switch (op->kind) {
    case AM_IND: break;
    case AM_DISP: case AM_ABS: break;
    case AM_INDEX_D: case AM_INDEX_A: limit = 127; break;
    default: return nullptr;
    }
    int32_t offset = 0;
    if (op->kind != AM_IND) {
        if (!op->expr || op->expr->kind != EX_CONSTANT) return nullptr;
        offset = node_value(op->expr);
    }
    if (offset + 2 > limit && op->kind != AM_ABS) return nullptr;
    AddrMode* word = copy_operand(op);
    if (word->kind == AM_IND) word->kind = AM_DISP;
    word->expr = new_value_node(EX_CONSTANT, offset + 2);
    return word;
}

}  // namespace

// `move.s X,dT; muls dT,dX` (or mulu, divs, divu: a word source) with dT
// dead afterwards: `muls X',dX`, X' the word the operation reads (X itself
// for a word move, a data register or an immediate; for a long in memory
// its low word, two bytes on). Not for an address register X (no source
// of these operations), an auto-increment long, or dX = dT.
bool rule_fold_word_operand(Instruction* in) {
    bool quick = in->opcode == OP_MOVEQ;
    if ((in->opcode != OP_MOVE && !quick) || !in->src || !is_reg(in->dst, AM_DREG)) return false;
    Instruction* op = in->next;
    if (!op || !is_word_source_op(op->opcode) || !is_reg(op->src, AM_DREG) ||
        op->src->reg != in->dst->reg || !is_reg(op->dst, AM_DREG) || op->dst->reg == in->dst->reg)
        return false;
    AddrMode* source = nullptr;
    if (in->src->kind == AM_DREG || constant_immediate(in->src)) {
        if (in->size == SZ_LONG || in->size == SZ_WORD || quick) source = copy_operand(in->src);
    } else if (in->src->kind != AM_AREG && in->src->kind != AM_IMM) {
        if (in->size == SZ_WORD) source = copy_operand(in->src);
        else if (in->size == SZ_LONG) source = low_word(in->src);
    }
    if (!source || !dead_after(op, dreg_bit(in->dst->reg))) return false;
    op->src = source;
    unlink_instruction(in);
    return true;
}

// `move.s M,dT; cmp.s #k,dT` with dT dead afterwards: `cmp.s #k,M`, the
// same difference and so the same flags, one instruction fewer. M is a
// data register or memory a compare with an immediate may name (no
// address register, immediate or pc-relative place).
bool rule_compare_immediate_in_place(Instruction* in) {
    if (in->opcode != OP_MOVE || !in->src || !is_reg(in->dst, AM_DREG)) return false;
    switch (in->src->kind) {
    case AM_DREG: case AM_IND: case AM_POSTINC: case AM_PREDEC: case AM_DISP: case AM_INDEX_D:
    case AM_INDEX_A: case AM_ABS:
        break;
    default: return false;
    }
    Instruction* cmp = in->next;
    if (!cmp || cmp->opcode != OP_CMP || cmp->size != in->size || !constant_immediate(cmp->src) ||
        !operands_equal(cmp->dst, in->dst))
        return false;
    if (!dead_after(cmp, dreg_bit(in->dst->reg))) return false;
    cmp->dst = copy_operand(in->src);
    unlink_instruction(in);
    return true;
}
