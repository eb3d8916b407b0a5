// Rules on the arguments of calls: the slots of a call inside a loop
// reserved once around the loop, a small constant pushed by `pea`.
#include "driver/pools.h"
#include "optimize/flow.h"
#include "optimize/rules.h"

namespace {

bool is_areg7(const AddrMode* op) { return op && op->kind == AM_AREG && op->reg == 7; }

bool is_constant_immediate(const AddrMode* op) {
    return op && op->kind == AM_IMM && op->expr && op->expr->kind == EX_CONSTANT;
}

bool is_push(const Instruction* in) {
    return in->opcode == OP_MOVE && in->size == SZ_LONG && in->dst && in->dst->kind == AM_PREDEC &&
           in->dst->reg == 7;
}

// `add #n,a7`, the pop of a call's arguments: n, else 0.
int32_t popped_bytes(const Instruction* in) {
    if (!in || in->opcode != OP_ADD || !is_areg7(in->dst) || !is_constant_immediate(in->src)) return 0;
    return node_value(in->src->expr);
}

Instruction* new_entry(int opcode, int size, AddrMode* src, AddrMode* dst) {
    Instruction* entry = pool_new<Instruction>();
    entry->opcode = static_cast<Opcode>(opcode);
    entry->size = static_cast<int16_t>(size);
    entry->src = src;
    entry->dst = dst;
    return entry;
}

// The call of a loop and its argument pushes, found by loop_call.
struct LoopCall {
    Instruction* pushes[8];
    int count;
    Instruction* call;
    Instruction* pop;
};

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

// The body of the loop from `top` to `back`: one call, its pushes before
// it and its pop right after it are all that name a7; every branch but
// `back` stays inside. Null call when the loop is not of that shape.
LoopCall loop_call(Instruction* top, Instruction* back) {
    LoopCall found{{}, 0, nullptr, nullptr};
    LoopCall none = found;
    int32_t pushed = 0;
    for (Instruction* e = top->next; e != back; e = e->next) {
        if (e->opcode == OP_LABEL) continue;
        if (is_branch(e->opcode)) {
            Instruction* target = label_entry(branch_target(e));
            bool inside = false;
            for (Instruction* p = top; target && p != back->next && !inside; p = p->next)
                inside = p == target;
            if (!inside) return none;
            continue;
        }
        if (e->opcode == OP_JSR) {
            if (found.call || is_switch_call(e) || (address_regs(e->src) & areg_bit(7))) return none;
            found.call = e;
            found.pop = e->next;
            int32_t bytes = popped_bytes(found.pop);
            if (bytes <= 0 || bytes != pushed) return none;
            e = e->next;
            continue;
        }
        if (is_push(e) && !found.call) {
            if (found.count == 8 || (value_regs(e->src) & areg_bit(7))) return none;
            found.pushes[found.count++] = e;
            pushed += 4;
            continue;
        }
        RegEffect effect = reg_effect(e);
        if (!effect.known || (effect.reads & areg_bit(7)) ||
            ((value_regs(e->src) | value_regs(e->dst)) & areg_bit(7)))
            return none;
    }
    return found.call ? found : none;
}

}  // namespace

// A loop `top: ... push...; jsr f; add #n,a7; ... bcc top` whose only
// entry is the fall-through into `top` and only exit the fall-through of
// the closing branch, and whose call is all that uses the stack: the n
// bytes are reserved before the loop (`sub #n,a7`), the pushes store into
// them, and they are popped once after the loop. The depth of the stack is
// then the same at every label on every path. Not for a loop with another
// call, a branch out of it, a label named from outside, or anything else
// that names a7.
bool rule_reserve_loop_arguments(Instruction* back) {
    if (!is_conditional_branch(back->opcode) || !back->next) return false;
    Instruction* top = label_entry(branch_target(back));
    if (!top) return false;
    int steps = 0;
    Instruction* p = back->prev;
    for (; p && p != top && steps < 200; p = p->prev) steps++;
    if (p != top || !top->prev) return false;
    Instruction* before = top->prev;
    if (before->opcode == OP_LABEL || before->opcode == OP_BRA || before->opcode == OP_JMP ||
        before->opcode == OP_RTS || before->opcode == OP_DC)
        return false;
    LoopCall call = loop_call(top, back);
    if (!call.call || !labels_inside(top, back)) return false;
    int32_t bytes = 4 * call.count;
    for (int k = 0; k < call.count; k++) {
        AddrMode* slot = copy_operand(call.pushes[k]->dst);
        int offset = 4 * (call.count - 1 - k);
        slot->kind = offset ? AM_DISP : AM_IND;
        if (offset) slot->expr = new_value_node(EX_CONSTANT, offset);
        call.pushes[k]->dst = slot;
    }
    unlink_instruction(call.pop);
    insert_after(before, new_entry(OP_SUB, SZ_WORD, immediate_operand(bytes), areg_operand(7)));
    insert_after(back, new_entry(OP_ADD, SZ_WORD, immediate_operand(bytes), areg_operand(7)));
    return true;
}

// `move.l #k,-(a7)` with k a word (-32768 to 32767): `pea k`, the same
// push in four bytes instead of six (the address is written short and
// extended to a long). Not for 0 (the peephole's `clr.l -(a7)` is two
// bytes), nor when the move's flags are read: pea sets none.
bool rule_push_address(Instruction* in) {
    if (!is_push(in) || !is_constant_immediate(in->src)) return false;
    int32_t value = node_value(in->src->expr);
    if (value == 0 || value < -32768 || value > 32767 || !flags_unread_after(in)) return false;
    in->opcode = OP_PEA;
    in->size = SZ_NONE;
    in->src = absolute_operand(value);
    in->dst = nullptr;
    return true;
}
