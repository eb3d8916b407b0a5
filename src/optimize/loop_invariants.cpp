// A global's address formed again on every turn of a loop: formed once
// before the loop instead, where it then is a base the loop keeps.
#include <vector>
#include "optimize/loops.h"

namespace {

// `lea sym,aN`: the address of a global (or a constant sum with one) into
// an address register other than a6 and a7.
bool symbol_address(const Instruction* in) {
    return in->opcode == OP_LEA && in->src && in->src->kind == AM_ABS && in->src->expr && in->dst &&
           in->dst->kind == AM_AREG && in->dst->reg < 6;
}

bool same_address(const Instruction* a, const Instruction* b) {
    return symbol_address(b) && b->dst->reg == a->dst->reg && exprs_equal(a->src->expr, b->src->expr);
}

// Whether every entry of the loop that changes the register of `lea` forms
// the same address in it (calls, whose a0 and a1 change, included).
bool only_writes(const LoopRange& loop, const Instruction* lea) {
    RegSet reg = areg_bit(lea->dst->reg);
    for (Instruction* in = loop.head;; in = in->next) {
        if ((regs_changed(in) & reg) && !same_address(lea, in)) return false;
        if (in == loop.back) break;
    }
    return true;
}

}  // namespace

// `lea sym,aT` in a loop entered only at its head, when every other entry
// of the loop that writes aT is the same `lea` and aT is dead on the way
// in: one copy before the head (lea leaves the flags alone) and none in
// the loop. aT then holds the address at every point of the loop and
// after it wherever the loop had formed it; where it had not, aT was
// dead. Not when the loop calls a function and aT is a0 or a1, nor for
// any other write of aT in the loop.
void hoist_loop_addresses(const LoopRange& loop) {
    Instruction* before = loop.head->prev;
    if (!before) return;
    static std::vector<Instruction*> moved;
    for (Instruction* in = loop.head;; in = in->next) {
        if (in != loop.back && symbol_address(in) && only_writes(loop, in) &&
            dead_after(before, areg_bit(in->dst->reg))) {
            moved.clear();
            for (Instruction* e = loop.head; e != loop.back; e = e->next)
                if (same_address(in, e)) moved.push_back(e);
            Instruction* copy = copy_instruction(in);
            Instruction* resume = in->prev;
            for (Instruction* e : moved) unlink_instruction(e);
            insert_before(loop.head, copy);
            in = resume;
        }
        if (in == loop.back) break;
    }
}

// `lea sym,aT; move.l aT,aP` just before a loop's head (a base formed
// there, then the loop's pointer set from it): `lea sym,aP` when aT is
// dead after the copy. Not for a copy of anything else.
void fold_loop_base(const LoopRange& loop) {
    Instruction* copy = loop.head->prev;
    Instruction* lea = copy ? copy->prev : nullptr;
    if (!lea || !symbol_address(lea) || copy->opcode != OP_MOVE || copy->size != SZ_LONG ||
        !copy->src || copy->src->kind != AM_AREG || copy->src->reg != lea->dst->reg || !copy->dst ||
        copy->dst->kind != AM_AREG || copy->dst->reg == lea->dst->reg ||
        !dead_after(copy, areg_bit(lea->dst->reg)))
        return;
    lea->dst = areg_operand(copy->dst->reg);
    unlink_instruction(copy);
}
