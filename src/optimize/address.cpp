// Rules on address arithmetic: an array element reached through the
// indexed mode d(An,Dn.l) instead of an address computed into An.
#include "optimize/rules.h"
#include "optimize/flow.h"

static bool is_symbol_immediate(const AddrMode* op) {
    return op && op->kind == AM_IMM && op->expr &&
           (op->expr->kind == EX_NAME_ADDRESS || op->expr->kind == EX_LABEL_ADDRESS);
}

// The operand of `use` that goes through (aT) or d(aT) with a displacement
// that fits a byte, when it is the only one of its operands that names aT.
static AddrMode** element_operand(Instruction* use, int areg) {
    AddrMode** slots[2] = {&use->src, &use->dst};
    AddrMode** found = nullptr;
    for (AddrMode** slot : slots) {
        AddrMode* op = *slot;
        if (!op || !(value_regs(op) & areg_bit(areg))) continue;
        if (found) return nullptr;
        bool fits = op->kind == AM_IND ||
                    (op->kind == AM_DISP && op->expr && op->expr->kind == EX_CONSTANT &&
                     node_value(op->expr) >= -128 && node_value(op->expr) <= 127);
        if (op->reg != areg || !fits) return nullptr;
        found = slot;
    }
    return found;
}

// `move.l dT,aT; add.l #sym,aT; op ...(aT)...` becomes
// `lea sym,aT; op ...0(aT,dT.l)...`: the index stays in its data register
// and the machine adds it. Fires only when the use is the next entry, is
// not a call or a branch, names aT in one operand only, and neither aT nor
// dT is needed after it (unless the use itself replaces them).
bool rule_index_element(Instruction* in) {
    if (in->opcode != OP_MOVE || in->size != SZ_LONG || !in->src || !in->dst ||
        in->src->kind != AM_DREG || in->dst->kind != AM_AREG)
        return false;
    int dreg = in->src->reg;
    int areg = in->dst->reg;
    Instruction* add = in->next;
    if (!add || add->opcode != OP_ADD || add->size != SZ_LONG || !is_symbol_immediate(add->src) ||
        !add->dst || add->dst->kind != AM_AREG || add->dst->reg != areg)
        return false;
    Instruction* use = add->next;
    if (!use || use->opcode == OP_LABEL || use->opcode == OP_JSR || use->opcode == OP_LEA ||
        is_branch(use->opcode))
        return false;
    RegEffect effect = reg_effect(use);
    if (!effect.known) return false;
    AddrMode** slot = element_operand(use, areg);
    if (!slot) return false;
    RegSet needed = (dreg_bit(dreg) | areg_bit(areg)) & ~effect.writes;
    if (needed && !dead_after(use, needed)) return false;
    AddrMode* element = copy_operand(*slot);
    element->kind = AM_INDEX_D;
    element->index_reg = static_cast<uint8_t>(dreg);
    if (!element->expr || element->expr->kind != EX_CONSTANT) element->expr = new_value_node(EX_CONSTANT, 0);
    AddrMode* base = copy_operand(add->src);
    base->kind = AM_ABS;
    add->opcode = OP_LEA;
    add->size = SZ_NONE;
    add->src = base;
    *slot = element;
    unlink_instruction(in);
    return true;
}
