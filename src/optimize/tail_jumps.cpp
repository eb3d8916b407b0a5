// A call of another function just before the return, with one argument,
// in a function that has no frame and saves nothing:
//     move.l S,-(a7); jsr f; add #4,a7; rts   ->  move.l S,4(a7); jmp f
//     move.l S,(a7);  jsr f; add #4,a7; rts   ->  move.l S,8(a7); add #4,a7; jmp f
// (the argument may be computed in (a7) by more entries after the store
// or the push).
// The argument goes into the function's own first parameter slot, just
// above the return address, and f returns straight to the caller with
// what it leaves in d0: the caller pops its arguments itself, and a
// parameter slot is the function's own to write.
#include <cstring>
#include "optimize/flow.h"
#include "optimize/recursion.h"

namespace {

bool is_a7(const AddrMode* op, int kind) { return op && op->kind == kind && op->reg == 7; }

// `add #4,a7` (word or long), the pop of one argument.
bool pops_one(const Instruction* in) {
    int32_t n = 0;
    return in && in->opcode == OP_ADD && is_a7(in->dst, AM_AREG) && constant_immediate(in->src, &n) && n == 4;
}

// The bytes a7 lies below the entry's after `in`, given `depth` before
// it: pushes and pops of longs, `pea`, `add #n,a7`; false for any other
// change of a7.
bool step_depth(const Instruction* in, int32_t* depth) {
    if (in->opcode == OP_JSR) return true;
    if (in->opcode == OP_PEA) return *depth += 4, true;
    int32_t n = 0;
    if (in->opcode == OP_ADD && is_a7(in->dst, AM_AREG) && constant_immediate(in->src, &n))
        return *depth -= n, *depth >= 0;
    RegEffect e = reg_effect(in);
    if (!e.known || is_a7(in->src, AM_AREG) || is_a7(in->dst, AM_AREG) || in->opcode == OP_MOVEM ||
        in->opcode == OP_LINK || in->opcode == OP_UNLK)
        return false;
    for (const AddrMode* op : {in->src, in->dst}) {
        if (!op || (op->kind != AM_PREDEC && op->kind != AM_POSTINC) || op->reg != 7) continue;
        if (in->size != SZ_LONG) return false;
        *depth += op->kind == AM_PREDEC ? 4 : -4;
    }
    return *depth >= 0;
}

// Whether `op`, read with a7 `depth` bytes below the entry's, is the
// first parameter slot.
bool first_slot(const AddrMode* op, int32_t depth) {
    if (!op || op->reg != 7) return false;
    if (op->kind == AM_IND) return depth == -4;
    return op->kind == AM_DISP && op->expr && op->expr->kind == EX_CONSTANT &&
           node_value(op->expr) - depth == 4;
}

// Whether the function reads its first parameter slot on the way from its
// head to its first label or branch (every call runs that far): the slot
// is then one of its parameters.
bool reads_first_slot() {
    int32_t depth = 0;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (in->opcode == OP_LABEL || is_branch(in->opcode) || in->opcode == OP_RTS) return false;
        if (first_slot(in->src, depth)) return true;
        if (!step_depth(in, &depth)) return false;
    }
    return false;
}

// Whether the function has a frame or a save anywhere.
bool keeps_frame() {
    for (Instruction* in = instruction_list.head; in; in = in->next)
        if (in->opcode == OP_LINK || in->opcode == OP_UNLK || in->opcode == OP_MOVEM ||
            in->opcode == OP_DC || is_switch_call(in))
            return true;
    return false;
}

// A call by name of another function, not the switch dispatcher's.
bool named_call(const Instruction* in) {
    return in && in->opcode == OP_JSR && in->src && in->src->kind == AM_ABS && in->src->expr &&
           !is_switch_call(in) && !is_self_call(in);
}

bool long_store(const Instruction* in) {
    return in && in->opcode == OP_MOVE && in->size == SZ_LONG && in->src && in->dst &&
           !((in->src->kind == AM_PREDEC || in->src->kind == AM_POSTINC) && in->src->reg == 7);
}

// The argument at (a7), computed by the entries from a long store into
// (a7) or a push on up to the call, each of which names a7 only as (a7)
// but the store's source: the push made a store into the first parameter
// slot, 4(a7) (`pushed` set), or the store into (a7) made one into 8(a7),
// and every (a7) after it names the slot too. False (nothing changed)
// when the entries before the call are not of that kind.
bool store_in_slot(Instruction* call, bool* pushed) {
    Instruction* start = call->prev;
    for (; start; start = start->prev) {
        if (start->opcode == OP_LABEL || is_branch(start->opcode) || start->opcode == OP_JSR ||
            !reg_effect(start).known)
            return false;
        bool store = long_store(start) && (is_a7(start->dst, AM_IND) || is_a7(start->dst, AM_PREDEC));
        for (const AddrMode* op : {store ? nullptr : start->src, store ? nullptr : start->dst})
            if ((value_regs(op) & areg_bit(7)) && !is_a7(op, AM_IND)) return false;
        if (store) break;
    }
    if (!start) return false;
    *pushed = is_a7(start->dst, AM_PREDEC);
    int32_t slot = *pushed ? 4 : 8;
    start->dst = stack_operand(start->dst, slot);
    for (Instruction* in = start->next; in != call; in = in->next)
        for (AddrMode** op : {&in->src, &in->dst})
            if (is_a7(*op, AM_IND)) *op = stack_operand(*op, slot);
    // A store of the slot into itself goes when its flags are set again
    // before anything reads them (the callee reads none).
    Instruction* next = start->next;
    bool flags_set = next == call || ((next->opcode == OP_ADD || next->opcode == OP_SUB ||
                                       next->opcode == OP_MOVE) &&
                                      next->dst && next->dst->kind != AM_AREG);
    if (operands_equal(start->src, start->dst) && flags_set) unlink_instruction(start);
    return true;
}

}  // namespace

// Every such call. Not in main (its caller is the run-time's), in a
// function with a frame, a save, a switch or data in its code, when the
// function does not read its first parameter slot on the way in (it may
// have none), nor for a call of itself or through a register.
void rule_tail_jumps() {
    if (!optimized_function_name || strcmp(optimized_function_name, "main") == 0 || keeps_frame() ||
        !reads_first_slot())
        return;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        Instruction* pop = in->next;
        Instruction* rts = pop ? pop->next : nullptr;
        if (!named_call(in) || !pops_one(pop) || !rts || rts->opcode != OP_RTS) continue;
        bool pushed = false;
        if (!store_in_slot(in, &pushed)) continue;
        in->opcode = OP_JMP;
        unlink_instruction(rts);
        unlink_instruction(pop);
        if (!pushed) insert_before(in, pop);
    }
}
