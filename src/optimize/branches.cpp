// Rules on branches: chains followed to their end, branches to the next
// entry dropped, a conditional branch over a branch turned round, the
// epilogue copied where a return branches to it, and loops rotated so
// that their test is at the bottom.
#include "optimize/rules.h"
#include "optimize/flow.h"

// The label entry a branch reaches when only labels stand between it and
// `from` (the entry after `from` up to the next code), or null.
static bool label_follows(Instruction* from, int label) {
    for (Instruction* entry = from->next; entry && entry->opcode == OP_LABEL; entry = entry->next)
        if (entry->label == label) return true;
    return false;
}

namespace {

// A branch to a label whose first code is `bra L2` goes to L2 at once.
// Followed at most eight steps; it does not fire on a cycle of branches
// (an empty endless loop), which it leaves as it is.
bool branch_chain(Instruction* in, int first) {
    int label = first;
    for (int step = 0; step < 8; step++) {
        Instruction* code = label_entry(label);
        if (!code) break;
        do code = code->next;
        while (code && code->opcode == OP_LABEL);
        if (!code || code->opcode != OP_BRA || code == in) break;
        int further = branch_target(code);
        if (further < 0 || further == first || further == label) break;
        label = further;
    }
    if (label == first) return false;
    set_branch_target(in, label);
    return true;
}

// A branch, conditional or not, to a label that follows it with only
// labels between does nothing: it goes.
bool branch_to_next(Instruction* in, int label) {
    if (!label_follows(in, label)) return false;
    unlink_instruction(in);
    return true;
}

// `bcc L1; bra L2; L1:` becomes `b!cc L2; L1:`. Not when a label stands
// between the two branches (the bra is reached from elsewhere).
bool branch_over_branch(Instruction* in, Instruction* jump, int label) {
    if (!is_conditional_branch(in->opcode) || branch_target(jump) < 0 || !label_follows(jump, label))
        return false;
    in->opcode = static_cast<Opcode>(inverse_branch(in->opcode));
    set_branch_target(in, branch_target(jump));
    unlink_instruction(jump);
    return true;
}

}  // namespace

// The shapes of a branch, in this order: a chain followed, a branch over
// a `bra` turned round, a branch to the next entry dropped. Each needs the
// branch's label; the second a `bra` next, the third a label next.
bool rule_branch_shapes(Instruction* in) {
    int target = branch_target(in);
    if (target < 0) return false;
    if (branch_chain(in, target)) return true;
    Instruction* next = in->next;
    if (!next) return false;
    if (next->opcode == OP_BRA) return branch_over_branch(in, next, target);
    return next->opcode == OP_LABEL && branch_to_next(in, target);
}

// The epilogue after a label: an optional register restore, unlk, rts.
// Returns its first entry, or null when the code after the label is
// anything else.
static Instruction* epilogue_at(Instruction* label) {
    Instruction* code = next_code(label);
    Instruction* first = code;
    if (code && code->opcode == OP_MOVEM && code->src && code->src->kind == AM_POSTINC)
        code = code->next;
    if (!code || code->opcode != OP_UNLK) return nullptr;
    code = code->next;
    if (!code || code->opcode != OP_RTS) return nullptr;
    return first;
}

// `bra L` where L begins the epilogue: the epilogue itself, copied in
// place of the branch (one branch less on every return).
bool rule_copy_epilogue(Instruction* in) {
    if (in->opcode != OP_BRA) return false;
    Instruction* place = label_entry(branch_target(in));
    Instruction* first = place ? epilogue_at(place) : nullptr;
    if (!first) return false;
    Instruction* at = in;
    for (Instruction* entry = first;; entry = entry->next) {
        at = insert_after(at, copy_instruction(entry));
        if (entry->opcode == OP_RTS) break;
    }
    unlink_instruction(in);
    return true;
}

// The test of a loop: the straight code after its top label up to the
// first conditional branch, at most `limit` entries, none a label, a call,
// data or anything whose effect is not followed. Returns that branch.
static Instruction* loop_test_end(Instruction* top, int limit) {
    int count = 0;
    for (Instruction* entry = top->next; entry; entry = entry->next) {
        if (entry->opcode == OP_LABEL) {
            if (count) return nullptr;
            continue;
        }
        if (is_conditional_branch(entry->opcode)) return count ? entry : nullptr;
        if (++count > limit || entry->opcode == OP_JSR || !reg_effect(entry).known) return nullptr;
    }
    return nullptr;
}

// Loop rotation: `top: test; bcc exit; body; bra top; exit:` gets a copy
// of the test in place of the closing branch, `test; b!cc body`, so that
// an iteration runs no `bra`. It fires only when the exit label follows
// the closing branch (the copied test falls through to it) and the test
// is short; the original test stays for the first entry into the loop.
bool rule_rotate_loop(Instruction* in) {
    if (in->opcode != OP_BRA) return false;
    Instruction* top = label_entry(branch_target(in));
    if (!top) return false;
    Instruction* test_end = loop_test_end(top, 6);
    if (!test_end || test_end == in) return false;
    int exit = branch_target(test_end);
    if (exit < 0 || !label_follows(in, exit)) return false;
    // The body's label: the one already after the test, or a new one.
    int body;
    if (test_end->next && test_end->next->opcode == OP_LABEL) {
        body = static_cast<int>(test_end->next->label);
    } else {
        body = take_optimizer_label();
        if (body < 0) return false;
        insert_after(test_end, new_label_entry(body));
    }
    Instruction* at = in;
    for (Instruction* entry = next_code(top); entry != test_end; entry = entry->next)
        at = insert_after(at, copy_instruction(entry));
    Instruction* back = copy_instruction(test_end);
    back->opcode = static_cast<Opcode>(inverse_branch(test_end->opcode));
    back->src = label_operand(body);
    insert_after(at, back);
    unlink_instruction(in);
    return true;
}

// A label that nothing names any more goes, so that the rules that stop
// at labels see the code on both sides as one block.
bool rule_drop_unused_label(Instruction* in) {
    if (in->opcode != OP_LABEL || label_uses(static_cast<int>(in->label)) > 0) return false;
    unlink_instruction(in);
    return true;
}
