// Rules on the arguments of calls: a value computed in the slot it is
// pushed to, the slots of the calls inside a loop reserved once around the
// loop, a small constant pushed by `pea`.
#include "optimize/flow.h"
#include "optimize/rules.h"

namespace {

bool is_areg7(const AddrMode* op) { return op && op->kind == AM_AREG && op->reg == 7; }

// dn, or any data register for n = -1.
bool is_dreg_number(const AddrMode* op, int n) {
    return op && op->kind == AM_DREG && (n < 0 || op->reg == n);
}


bool is_push(const Instruction* in) {
    return in->opcode == OP_MOVE && in->size == SZ_LONG && in->dst && in->dst->kind == AM_PREDEC &&
           in->dst->reg == 7;
}

// `add #n,a7`, the pop of a call's arguments: n, else 0.
int32_t popped_bytes(const Instruction* in) {
    if (!in || in->opcode != OP_ADD || !is_areg7(in->dst) || !constant_immediate(in->src)) return 0;
    return node_value(in->src->expr);
}


// Whether every label in [top, back] is named only by branches in it.
bool labels_inside(Instruction* top, Instruction* back) {
    for (Instruction* label = top; label != back->next; label = label->next) {
        if (label->opcode != OP_LABEL) continue;
        int uses = 0;
        for (Instruction* e = top; e != back->next; e = e->next)
            if (is_branch(e->opcode) && branch_target(e) == static_cast<int>(label->label)) uses++;
        if (uses != label_uses(static_cast<int>(label->label))) return false;
    }
    return true;
}

bool is_stack_operand(const AddrMode* op) {
    if (!op || op->reg != 7) return false;
    switch (op->kind) {
    case AM_IND: case AM_POSTINC: case AM_PREDEC: return true;
    case AM_DISP: return op->expr && op->expr->kind == EX_CONSTANT;
    default: return false;
    }
}

// An entry of a loop that names a7, with the depth of the stack (bytes
// below the loop's own a7) before it.
struct StackUse {
    Instruction* entry;
    int32_t depth;
};

// The uses of the stack in a loop body, found by plan_stack.
struct StackPlan {
    StackUse uses[32];
    int count;
    int32_t deepest;
};

// How `e` changes the depth, or false when it uses a7 otherwise than by
// a long push, a long pop read, a constant offset or a pop of a call's
// arguments (`add #n,a7`).
bool stack_step(const Instruction* e, int32_t& depth) {
    if (int32_t bytes = popped_bytes(e)) {
        depth -= bytes;
        return bytes > 0 && depth >= 0;
    }
    RegEffect effect = reg_effect(e);
    if (!effect.known || e->opcode == OP_JSR || e->opcode == OP_MOVEM || e->opcode == OP_LINK ||
        e->opcode == OP_UNLK || e->opcode == OP_RTS || e->opcode == OP_PEA)
        return false;
    int steps = 0;
    for (const AddrMode* op : {e->src, e->dst}) {
        if (!(value_regs(op) & areg_bit(7))) continue;
        if (!is_stack_operand(op)) return false;
        if (op->kind == AM_PREDEC || op->kind == AM_POSTINC) {
            if (++steps > 1 || e->size != SZ_LONG) return false;
            if (op->kind == AM_PREDEC && (op != e->dst || e->opcode != OP_MOVE)) return false;
            depth += op->kind == AM_PREDEC ? 4 : -4;
        }
    }
    return depth >= 0;
}

// The body of the loop from `top` to `back`: every use of a7 and the
// depth before it. The depth is 0 at every label and branch; every call
// is made at the deepest depth (where its arguments are at the top of the
// stack); every branch but `back` stays inside. No uses when the loop is
// not of that shape.
StackPlan plan_stack(Instruction* top, Instruction* back) {
    StackPlan plan;
    plan.count = 0;
    plan.deepest = 0;
    int32_t depth = 0;
    bool call = false;
    for (Instruction* e = top->next; e != back; e = e->next) {
        if (e->opcode == OP_LABEL || is_branch(e->opcode)) {
            Instruction* target = e->opcode == OP_LABEL ? e : label_entry(branch_target(e));
            bool inside = false;
            for (Instruction* p = top; target && p != back->next && !inside; p = p->next)
                inside = p == target;
            if (!inside || depth != 0) return StackPlan{{}, 0, 0};
            continue;
        }
        int32_t before = depth;
        if (e->opcode == OP_JSR) {
            if (is_switch_call(e) || (address_regs(e->src) & areg_bit(7))) return StackPlan{{}, 0, 0};
            call = true;
        } else if (!stack_step(e, depth)) {
            return StackPlan{{}, 0, 0};
        }
        if (e->opcode != OP_JSR && before == depth && !(value_regs(e->src) & areg_bit(7)) &&
            !(value_regs(e->dst) & areg_bit(7)) && !popped_bytes(e))
            continue;
        if (plan.count == 32) return StackPlan{{}, 0, 0};
        plan.uses[plan.count++] = {e, before};
        if (depth > plan.deepest) plan.deepest = depth;
    }
    if (!call || depth != 0) return StackPlan{{}, 0, 0};
    for (int k = 0; k < plan.count; k++)
        if (plan.uses[k].entry->opcode == OP_JSR && plan.uses[k].depth != plan.deepest)
            return StackPlan{{}, 0, 0};
    return plan;
}

// The operand at the same place with a7 held `deepest` bytes down: a push
// or a pop read at depth d is at deepest - d - 4 or deepest - d, an offset
// k at k + deepest - d.
AddrMode* fixed_slot(AddrMode* op, int32_t depth, int32_t deepest) {
    if (!is_stack_operand(op)) return op;
    int32_t offset = deepest - depth;
    if (op->kind == AM_PREDEC) offset -= 4;
    if (op->kind == AM_DISP) offset += node_value(op->expr);
    AddrMode* slot = copy_operand(op);
    slot->kind = offset ? AM_DISP : AM_IND;
    slot->expr = offset ? new_value_node(EX_CONSTANT, offset) : nullptr;
    return slot;
}

}  // namespace

// A loop `top: ... bcc top` whose only entry is the fall-through into
// `top` and only exit the fall-through of the closing branch, whose calls
// push their arguments and pop them inside it (the stack as deep at every
// label as at `top`): the deepest depth is reserved before the loop
// (`sub #n,a7`), the pushes and pop reads become stores and loads at
// fixed offsets, the pops go, and it is popped once after the loop. The
// depth of the stack is then the same at every label on every path. Not
// for a loop with a branch out of it, a label named from outside, a call
// at another depth than the deepest, or any other use of a7.
bool rule_reserve_loop_arguments(Instruction* back) {
    if (!is_conditional_branch(back->opcode) || !back->next) return false;
    Instruction* top = label_entry(branch_target(back));
    if (!top) return false;
    int steps = 0;
    bool call = false;  // no call inside, no slots to reserve
    Instruction* p = back->prev;
    for (; p && p != top && steps < 200; p = p->prev) {
        steps++;
        call |= p->opcode == OP_JSR;
    }
    if (p != top || !top->prev || !call) return false;
    Instruction* before = top->prev;
    if (before->opcode == OP_LABEL || before->opcode == OP_BRA || before->opcode == OP_JMP ||
        before->opcode == OP_RTS || before->opcode == OP_DC)
        return false;
    StackPlan plan = plan_stack(top, back);
    if (!plan.count || plan.deepest == 0 || !labels_inside(top, back)) return false;
    for (int k = 0; k < plan.count; k++) {
        Instruction* e = plan.uses[k].entry;
        if (popped_bytes(e)) {
            unlink_instruction(e);
            continue;
        }
        e->src = fixed_slot(e->src, plan.uses[k].depth, plan.deepest);
        e->dst = fixed_slot(e->dst, plan.uses[k].depth, plan.deepest);
    }
    AddrMode* bytes = immediate_operand(plan.deepest);
    insert_after(before, new_code_entry(OP_SUB, SZ_WORD, bytes, areg_operand(7)));
    insert_after(back, new_code_entry(OP_ADD, SZ_WORD, copy_operand(bytes), areg_operand(7)));
    return true;
}

// `move.l #k,-(a7)` with k a word (-32768 to 32767): `pea k`, the same
// push in four bytes instead of six (the address is written short and
// extended to a long). Not for 0 (the peephole's `clr.l -(a7)` is two
// bytes), nor when the move's flags are read: pea sets none.
bool rule_push_address(Instruction* in) {
    if (!is_push(in) || !constant_immediate(in->src)) return false;
    int32_t value = node_value(in->src->expr);
    if (value == 0 || value < -32768 || value > 32767 || !flags_unread_after(in)) return false;
    in->opcode = OP_PEA;
    in->size = SZ_NONE;
    in->src = absolute_operand(value);
    in->dst = nullptr;
    return true;
}

namespace {

// An operation that can update a long in memory as well as in dT, with a
// source that is not dT and not memory.
bool updates_long(const Instruction* e, int temp) {
    if (e->size != SZ_LONG) return false;
    switch (e->opcode) {
    case OP_NEG: case OP_NOT: return is_dreg_number(e->src, temp);
    case OP_ADD: case OP_SUB: case OP_AND: case OP_OR: case OP_EOR:
        if (!is_dreg_number(e->dst, temp) || !e->src) return false;
        if (e->src->kind == AM_IMM) return e->opcode != OP_EOR || constant_immediate(e->src);
        return e->src->kind == AM_DREG && e->src->reg != temp;
    default: return false;
    }
}

}  // namespace

// `move.l X,dT; op...,dT (up to three); move.l dT,S` with S a slot of the
// stack (a push, `(a7)` or `k(a7)`): `move.l X,S; op...,S`, the value
// computed where it goes (an argument `n - 1` pushed). Only when dT is dead
// afterwards and, with ops, the flags are unread (an op on memory sets V
// and C of its own); X names no a7. Each op is add, subtract, and, or,
// eor, neg or not with an immediate or another data register.
bool rule_compute_on_stack(Instruction* in) {
    if (in->opcode != OP_MOVE || in->size != SZ_LONG || !in->src || !is_dreg_number(in->dst, -1))
        return false;
    int temp = in->dst->reg;
    Instruction* last = in->next;
    int ops = 0;
    while (last && ops < 3 && updates_long(last, temp)) {
        last = last->next;
        ops++;
    }
    // The shape first, then what X reads.
    if (!last || last->opcode != OP_MOVE || last->size != SZ_LONG ||
        !is_dreg_number(last->src, temp) || !last->dst || last->dst->reg != 7 ||
        (value_regs(in->src) & areg_bit(7)))
        return false;
    AddrModeKind kind = last->dst->kind;
    int32_t offset;
    if (kind != AM_PREDEC && kind != AM_IND && !a7_offset(last->dst, &offset))
        return false;
    if ((ops && !flags_unread_after(last)) || !dead_after(last, dreg_bit(temp))) return false;
    AddrMode* slot = copy_operand(last->dst);
    if (kind == AM_PREDEC) slot->kind = AM_IND;
    for (Instruction* e = in->next; e != last; e = e->next) {
        if (e->opcode == OP_NEG || e->opcode == OP_NOT) e->src = copy_operand(slot);
        else e->dst = copy_operand(slot);
    }
    in->dst = copy_operand(last->dst);
    unlink_instruction(last);
    return true;
}
