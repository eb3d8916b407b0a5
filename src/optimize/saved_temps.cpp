// Temporaries saved on the stack with no call left to save them from
// (-O): the code generator pushes a value it holds across a call and pops
// it after; once the call is gone (a small body inlined in its place) the
// value can stay out of memory.
//
//     move.l S,-(a7); B; move.l (a7)+,R
//
// with B a straight run that never names a7 (no push, pop, call or stack
// slot) becomes `B; move.l S,R` when B changes nothing S reads (its
// registers, or any memory when S is in memory), else `move.l S,R; B`
// when R is a data register B neither reads nor writes and the flags of
// the pop are unread. It must not fire across a label or branch, when S
// steps a register or reads a7, or when B names a7.
#include "optimize/rules.h"
#include "optimize/flow.h"
#include "optimize/loops.h"

namespace {

constexpr int MAX_RUN = 16;

bool is_push(const Instruction* in) {
    return in->opcode == OP_MOVE && in->size == SZ_LONG && in->dst && in->dst->kind == AM_PREDEC &&
           in->dst->reg == 7 && in->src && in->src->kind != AM_POSTINC &&
           in->src->kind != AM_PREDEC && in->src->kind != AM_PCREL &&
           !(value_regs(in->src) & areg_bit(7));
}

bool is_pop(const Instruction* in) {
    return in->opcode == OP_MOVE && in->size == SZ_LONG && in->src && in->src->kind == AM_POSTINC &&
           in->src->reg == 7 && in->dst && (in->dst->kind == AM_DREG || in->dst->kind == AM_AREG) &&
           in->dst->reg != 7;
}

bool names_a7(const Instruction* in) {
    return ((value_regs(in->src) | value_regs(in->dst)) & areg_bit(7)) != 0;
}

// Whether an operand is memory (what a write of memory may change).
bool in_memory(const AddrMode* op) {
    return op && op->kind != AM_DREG && op->kind != AM_AREG && op->kind != AM_IMM;
}

// An entry of the straight run: one the rules follow, naming no a7.
bool plain_entry(const Instruction* in) {
    switch (in->opcode) {
    case OP_LABEL: case OP_JSR: case OP_JMP: case OP_RTS: case OP_MOVEM: case OP_LINK:
    case OP_UNLK: case OP_PEA: case OP_DC:
        return false;
    default:
        return !is_branch(in->opcode) && reg_effect(in).known && !names_a7(in);
    }
}

// Whether the entry may write memory.
bool writes_memory(const Instruction* in) {
    switch (in->opcode) {
    case OP_CMP: case OP_CMPI: case OP_TST: return false;
    case OP_CLR: case OP_NEG: case OP_NOT: case OP_EXT: case OP_SWAP: return in_memory(in->src);
    default: return in_memory(in->dst);
    }
}

bool drop_saved_temporary(Instruction* push) {
    RegSet source = value_regs(push->src);
    bool memory = in_memory(push->src);
    Instruction* pop = push->next;
    RegSet changed = 0, named = 0;
    bool stores = false;
    for (int n = 0; pop && n < MAX_RUN && !is_pop(pop); n++, pop = pop->next) {
        if (!plain_entry(pop)) return false;
        changed |= regs_changed(pop);
        named |= value_regs(pop->src) | value_regs(pop->dst) | regs_changed(pop);
        stores = stores || writes_memory(pop);
    }
    if (!pop || !is_pop(pop) || pop == push->next) return false;
    int target = reg_number(pop->dst);
    RegSet target_bit = register_bit(pop->dst);
    if (!(changed & source) && !(memory && stores) && (target < 8 || flags_unread_after(pop))) {
        // S reads the same after B: read it at the pop (the push moved
        // there, so that the labels it names keep their count).
        unlink_instruction(push);
        push->dst = pop->dst;
        insert_after(pop, push);
        unlink_instruction(pop);
        return true;
    }
    if (target >= 8 || (named & target_bit) || !flags_unread_after(pop)) return false;
    push->dst = pop->dst;
    unlink_instruction(pop);
    return true;
}

}  // namespace

// From the end of the list up: an inner pair goes before the pair around
// it is looked at.
bool drop_saved_temporaries() {
    bool changed = false;
    // The list's edits keep its tail.
    Instruction* last = instruction_list.head ? instruction_list.tail : nullptr;
    for (Instruction* in = last; in;) {
        Instruction* before = in->prev;
        if (is_push(in) && drop_saved_temporary(in)) changed = true;
        in = before;
    }
    return changed;
}
