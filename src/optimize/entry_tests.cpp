// A function without a frame whose head tests its parameters and branches
// to the way out, the body falling through:
//     E; bcc Lexit; BODY ...      Lexit: X; rts
// is turned round so that the test falls out and branches into the body:
//     E; b!cc Lbody; X; rts; Lbody: BODY ...
// the shape the self-call rules copy to each call of itself. The same
// entries run on either way (one branch each); Lexit stays for its other
// users.
#include "optimize/flow.h"
#include "optimize/recursion.h"

namespace {

constexpr int MAX_COPIED = 4;  // entries of E, and of X

// The end of a run of at most MAX_COPIED copyable entries from `from`: the
// first conditional branch, or the first rts; null when none comes.
Instruction* run_end(Instruction* from, bool to_branch) {
    int count = 0;
    for (Instruction* in = from; in; in = in->next) {
        if (to_branch ? is_conditional_branch(in->opcode) : in->opcode == OP_RTS) return in;
        if (in->opcode == OP_LABEL && !to_branch) continue;
        if (++count > MAX_COPIED || !is_copyable_entry(in)) return nullptr;
    }
    return nullptr;
}

// Lexit's labels, X and its rts, with the entries before them that no
// branch reaches: back to an entry that does not fall through, with no
// label named by a branch between.
void drop_unreached_exit(Instruction* exit, Instruction* rts) {
    Instruction* before = exit->prev;
    for (; before; before = before->prev) {
        if (before->opcode == OP_BRA || before->opcode == OP_RTS || before->opcode == OP_JMP) break;
        if (is_conditional_branch(before->opcode) || before->opcode == OP_DC ||
            (before->opcode == OP_LABEL && label_uses(static_cast<int>(before->label)) != 0))
            return;
    }
    if (!before) return;
    for (Instruction* in = exit; in != rts; in = in->next)
        if (in->opcode == OP_LABEL && label_uses(static_cast<int>(in->label)) != 0) return;
    for (Instruction* in = before->next; in != rts->next;) {
        Instruction* next = in->next;
        unlink_instruction(in);
        in = next;
    }
}

}  // namespace

// The turn above, when E and X are each at most four copyable entries, X
// (after Lexit's labels) ends in rts, and a body follows the branch. Not
// when the branch already falls out (nothing to turn), nor without a label
// of the optimizer's own for Lbody.
void rule_turn_entry_test() {
    Instruction* first = instruction_list.head;
    while (first && first->opcode == OP_LABEL) first = first->next;
    if (!first) return;
    Instruction* branch = run_end(first, true);
    if (!branch || branch == first || !branch->next) return;
    Instruction* exit = label_entry(branch_target(branch));
    if (!exit || branch->next->opcode == OP_RTS || next_code(branch) == next_code(exit)) return;
    Instruction* x = exit;
    while (x && x->opcode == OP_LABEL) x = x->next;
    Instruction* rts = x ? run_end(x, false) : nullptr;
    if (!rts) return;
    int body = take_optimizer_label();
    if (body < 0) return;
    Instruction* at = branch;
    for (Instruction* in = x; in != rts->next; in = in->next)
        if (in->opcode != OP_LABEL) at = insert_after(at, copy_instruction(in));
    insert_after(at, new_label_entry(body));
    branch->opcode = static_cast<Opcode>(inverse_branch(branch->opcode));
    set_branch_target(branch, body);
    drop_unreached_exit(exit, rts);
}
