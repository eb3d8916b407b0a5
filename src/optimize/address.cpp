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

static bool is_long_move(const Instruction* in, int src_kind, int dst_kind) {
    return in && in->opcode == OP_MOVE && in->size == SZ_LONG && in->src && in->dst &&
           in->src->kind == src_kind && in->dst->kind == dst_kind;
}

// An entry that may take an element operand: not a call, a branch, a lea
// or anything whose register effect is not followed.
static bool is_plain_use(const Instruction* use) {
    if (!use || use->opcode == OP_LABEL || use->opcode == OP_JSR || use->opcode == OP_LEA ||
        is_branch(use->opcode))
        return false;
    return reg_effect(use).known;
}

// Whether the use sets all four flags itself, so that flags of the entries
// it replaces are not missed.
static bool sets_all_flags(const Instruction* use) {
    if (use->dst && use->dst->kind == AM_AREG) return false;
    switch (use->opcode) {
    case OP_MOVE: case OP_CMP: case OP_TST: case OP_ADD: case OP_SUB: case OP_AND: case OP_OR:
        return true;
    default: return false;
    }
}

// Registers that must be dead after `use` (those it writes itself are).
static bool dead_after_use(const Instruction* use, RegSet regs) {
    regs &= ~reg_effect(use).writes;
    return !regs || dead_after(use, regs);
}

// Rewrites the element operand in `slot` as d(base,dT.l).
static void make_element(AddrMode** slot, int base, int dreg) {
    AddrMode* element = copy_operand(*slot);
    // An indirect operand's constant slot is not its own (it may still
    // hold what the operand was before); it gets a displacement of 0.
    if (element->kind == AM_IND) element->expr = new_value_node(EX_CONSTANT, 0);
    element->kind = AM_INDEX_D;
    element->reg = static_cast<uint8_t>(base);
    element->index_reg = static_cast<uint8_t>(dreg);
    *slot = element;
}

// `move.l dT,aT; add.l #sym,aT; op ...(aT)...` becomes
// `lea sym,aT; op ...0(aT,dT.l)...`: the index stays in its data register
// and the machine adds it. Fires only when the use is the next entry, is
// not a call or a branch, names aT in one operand only, and aT is not
// needed after it (its value differs now).
static bool index_symbol(Instruction* in) {
    int dreg = in->src->reg;
    int areg = in->dst->reg;
    Instruction* add = in->next;
    if (!add || add->opcode != OP_ADD || add->size != SZ_LONG || !is_symbol_immediate(add->src) ||
        !add->dst || add->dst->kind != AM_AREG || add->dst->reg != areg)
        return false;
    Instruction* use = add->next;
    if (!is_plain_use(use)) return false;
    AddrMode** slot = element_operand(use, areg);
    if (!slot || !dead_after_use(use, areg_bit(areg))) return false;
    make_element(slot, areg, dreg);
    AddrMode* base = copy_operand(add->src);
    base->kind = AM_ABS;
    add->opcode = OP_LEA;
    add->size = SZ_NONE;
    add->src = base;
    unlink_instruction(in);
    return true;
}

// `move.l dT,aT; add.l aB,aT; op ...(aT)...` becomes `op ...0(aB,dT.l)...`
// when aT is not needed after the use; not with a7 as the base (the use
// may push).
static bool index_base_register(Instruction* in) {
    int dreg = in->src->reg;
    int areg = in->dst->reg;
    Instruction* add = in->next;
    if (!add || add->opcode != OP_ADD || add->size != SZ_LONG || !add->src ||
        add->src->kind != AM_AREG || add->src->reg == areg || add->src->reg == 7 || !add->dst ||
        add->dst->kind != AM_AREG || add->dst->reg != areg)
        return false;
    Instruction* use = add->next;
    if (!is_plain_use(use)) return false;
    AddrMode** slot = element_operand(use, areg);
    if (!slot || !dead_after_use(use, areg_bit(areg))) return false;
    make_element(slot, add->src->reg, dreg);
    unlink_instruction(add);
    unlink_instruction(in);
    return true;
}

// `add.l aB,dT; move.l dT,aT; op ...(aT)...` becomes `op ...0(aB,dT.l)...`
// when neither dT nor aT is needed after the use, the use does not read dT
// itself, and it sets every flag (the add set them before).
[[gnu::noinline]] static bool index_sum(Instruction* add) {
    if (add->opcode != OP_ADD || add->size != SZ_LONG || !add->src || !add->dst ||
        add->src->kind != AM_AREG || add->src->reg == 7 || add->dst->kind != AM_DREG)
        return false;
    Instruction* in = add->next;
    if (!is_long_move(in, AM_DREG, AM_AREG) || in->src->reg != add->dst->reg) return false;
    int dreg = in->src->reg;
    int areg = in->dst->reg;
    if (add->src->reg == areg) return false;
    Instruction* use = in->next;
    if (!is_plain_use(use) || !sets_all_flags(use)) return false;
    AddrMode** slot = element_operand(use, areg);
    if (!slot || ((value_regs(use->src) | value_regs(use->dst)) & dreg_bit(dreg))) return false;
    if (!dead_after_use(use, areg_bit(areg) | dreg_bit(dreg))) return false;
    make_element(slot, add->src->reg, dreg);
    unlink_instruction(in);
    unlink_instruction(add);
    return true;
}

// `move.l dT,aT; add.l dB,aT; op ...(aT)...` (a base held in a data
// register) becomes `move.l dB,aT; op ...0(aT,dT.l)...` when aT is not
// needed after the use.
static bool index_data_base(Instruction* in) {
    int dreg = in->src->reg;
    int areg = in->dst->reg;
    Instruction* add = in->next;
    if (!add || add->opcode != OP_ADD || add->size != SZ_LONG || !add->src ||
        add->src->kind != AM_DREG || !add->dst || add->dst->kind != AM_AREG || add->dst->reg != areg)
        return false;
    Instruction* use = add->next;
    if (!is_plain_use(use)) return false;
    AddrMode** slot = element_operand(use, areg);
    if (!slot || !dead_after_use(use, areg_bit(areg))) return false;
    make_element(slot, areg, dreg);
    in->src = copy_operand(add->src);
    unlink_instruction(add);
    return true;
}

// The shapes of a moved register (apart from the first test, which is
// made for every move the walks pass).
[[gnu::noinline]] static bool index_moved_register(Instruction* in) {
    return index_symbol(in) || index_base_register(in) || index_data_base(in);
}

// (A sum's shape starts with `add.l aX,...`: other adds are passed at once.)
bool rule_index_element(Instruction* in) {
    if (in->opcode == OP_ADD)
        return in->src && in->src->kind == AM_AREG && index_sum(in);
    if (!is_long_move(in, AM_DREG, AM_AREG)) return false;
    return index_moved_register(in);
}

// `move.l aP,aT; add #k,aP; ...; op ...(aT)...` where op works on k bytes
// becomes `...; op ...(aP)+...`: a pointer walk by postincrement. Only
// when nothing between names aP or aT (straight code: no label, branch or
// call), the use names aT once and aP nowhere else, aT is not needed
// after it, and aP is not a7 (whose byte steps are two).
bool rule_postincrement(Instruction* in) {
    if (in->opcode != OP_MOVE || in->size != SZ_LONG || !in->src || !in->dst ||
        in->src->kind != AM_AREG || in->dst->kind != AM_AREG || in->src->reg == in->dst->reg ||
        in->src->reg == 7)
        return false;
    int pointer = in->src->reg;
    int copy = in->dst->reg;
    Instruction* add = in->next;
    int32_t step = 0;
    if (!add || add->opcode != OP_ADD || !add->dst || add->dst->kind != AM_AREG ||
        add->dst->reg != pointer || !constant_immediate(add->src, &step))
        return false;
    if (step != 1 && step != 2 && step != 4) return false;
    RegSet both = areg_bit(pointer) | areg_bit(copy);
    Instruction* use = add->next;
    for (int steps = 0; use && steps < 6; use = use->next, steps++) {
        // A restore or unlink writes registers its operands do not name.
        if (use->opcode == OP_LABEL || use->opcode == OP_JSR || use->opcode == OP_MOVEM ||
            use->opcode == OP_UNLK || is_branch(use->opcode) || !reg_effect(use).known)
            return false;
        if ((value_regs(use->src) | value_regs(use->dst)) & both) break;
    }
    if (!use || use->opcode == OP_LABEL || use->size != step || use->opcode == OP_LEA) return false;
    if (!is_plain_use(use)) return false;
    AddrMode** slot = element_operand(use, copy);
    if (!slot || (*slot)->kind != AM_IND) return false;
    AddrMode** other = slot == &use->src ? &use->dst : &use->src;
    if (value_regs(*other) & both) return false;
    if (!dead_after_use(use, areg_bit(copy))) return false;
    AddrMode* walk = copy_operand(*slot);
    walk->kind = AM_POSTINC;
    walk->reg = static_cast<uint8_t>(pointer);
    *slot = walk;
    unlink_instruction(add);
    unlink_instruction(in);
    return true;
}
