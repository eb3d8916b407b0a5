// A loop that begins by loading the element its pointer steps past and
// ends by testing the next one (`while (*s) putchar(*s++);`): the test
// becomes the next turn's load.
#include "optimize/loops.h"
#include "optimize/rules.h"

namespace {

bool is_restore_of(const Instruction* in, RegSet reg) {
    return in->opcode == OP_MOVEM && in->src && in->src->kind == AM_POSTINC && in->src->reg == 7 &&
           in->dst && in->dst->kind == AM_MASK && (static_cast<RegSet>(in->dst->mask) & reg) == reg;
}

// Whether no path from after `from` reads `reg` before writing it; also
// when the straight run after it (labels passed) reads nothing of it
// before the restore of the function's save (which the liveness walk
// counts as a read at the return).
bool dead_or_restored(const Instruction* from, RegSet reg) {
    if (dead_after(from, reg)) return true;
    for (const Instruction* in = from->next; in; in = in->next) {
        if (in->opcode == OP_LABEL) continue;
        if (is_restore_of(in, reg)) return true;
        RegEffect e = reg_effect(in);
        if (!e.known || is_branch(in->opcode) || (e.reads & reg)) return false;
        if ((e.writes & reg) == reg) return true;
    }
    return false;
}

// `move.S (aN)+,dX`, the load at the loop's head.
bool stepped_load(const Instruction* in) {
    return in && in->opcode == OP_MOVE && in->src && in->src->kind == AM_POSTINC && in->src->reg != 7 &&
           in->dst && in->dst->kind == AM_DREG &&
           (in->size == SZ_BYTE || in->size == SZ_WORD || in->size == SZ_LONG);
}

// `tst.S (aN); bCC Lx; move.S (aN)+,dX` (the loop's first test, then the
// load moved before its head): the load takes the test's place, when aN
// and dX are dead at Lx as well.
void merge_first_test(Instruction* load) {
    Instruction* branch = load->prev;
    Instruction* test = branch ? branch->prev : nullptr;
    if (!test || !is_conditional_branch(branch->opcode) || test->opcode != OP_TST ||
        test->size != load->size || !test->src || test->src->kind != AM_IND ||
        test->src->reg != load->src->reg)
        return;
    Instruction* target = label_entry(branch_target(branch));
    if (!target || !dead_or_restored(target, areg_bit(load->src->reg)) ||
        !dead_or_restored(target, dreg_bit(load->dst->reg)))
        return;
    unlink_instruction(load);
    insert_before(test, load);
    unlink_instruction(test);
}

}  // namespace

// `L: move.S (aN)+,dX; ...; tst.S (aN); bCC L`, L named by that branch
// alone (the loop entered only by falling into L): the load goes before L
// and in place of the test:
//     move.S (aN)+,dX; L: ...; move.S (aN)+,dX; bCC L
// The load sets N and Z from the element as the test did and clears V and
// C as the test does; on the way back it is the load the next turn began
// with. Where the loop ends there it has read one element more, and aN
// and dX differ: not unless both are dead after the branch (or restored
// before anything reads them).
bool rule_load_for_test(const LoopRange& loop) {
    Instruction* head = loop.head;
    Instruction* load = head->next;
    Instruction* back = loop.back;
    Instruction* test = back->prev;
    if (!stepped_load(load) || load == test || !is_conditional_branch(back->opcode) ||
        label_entry(branch_target(back)) != head || label_uses(static_cast<int>(head->label)) != 1)
        return false;
    if (!test || test->opcode != OP_TST || test->size != load->size || !test->src ||
        test->src->kind != AM_IND || test->src->reg != load->src->reg)
        return false;
    if (!dead_or_restored(back, areg_bit(load->src->reg)) || !dead_or_restored(back, dreg_bit(load->dst->reg)))
        return false;
    insert_before(test, copy_instruction(load));
    unlink_instruction(test);
    unlink_instruction(load);
    insert_before(head, load);
    merge_first_test(load);
    return true;
}

void rule_loads_for_tests() {
    const Instruction* in = instruction_list.head;
    while (in && !(in->opcode == OP_LABEL && stepped_load(in->next))) in = in->next;
    if (!in) return;
    for (const LoopRange& loop : find_simple_loops()) rule_load_for_test(loop);
}
