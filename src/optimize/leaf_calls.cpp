// Self calls that skip the call when it would return at once: a function
// without a frame that begins `E; bcc Lbody; X; rts` (a test of its
// parameters, the way into the body, a short way out) runs a copy of E at
// each call of itself, with its parameter slots read off the caller's a7
// (the same memory: the call pushes only the return address below them),
// and a copy of X in place of a call that would take the way out; the
// other calls enter the body at Lbody, where E has left the same
// registers and flags.
#include "optimize/flow.h"
#include "optimize/recursion.h"

namespace {

constexpr int MAX_COPIED = 4;  // entries of E, and of X

// The operand the instruction writes (none for a test or compare).
const AddrMode* written(const Instruction* in) {
    switch (in->opcode) {
    case OP_TST: case OP_CMP: case OP_CMPI: return nullptr;
    case OP_NEG: case OP_NOT: case OP_EXT: case OP_SWAP: case OP_CLR: return in->src;
    default: return in->dst;
    }
}

// What E or X may read: registers, constants, memory not by a7, a6 or an
// update of an address register, and the parameter slots d(a7), d >= 4.
bool copyable_operand(const AddrMode* op) {
    if (!op) return true;
    switch (op->kind) {
    case AM_DREG: case AM_IMM: case AM_ABS: return true;
    case AM_AREG: return op->reg != 6 && op->reg != 7;
    case AM_IND: case AM_INDEX_D: return op->reg != 6 && op->reg != 7;
    case AM_INDEX_A: return op->reg != 6 && op->reg != 7 && op->index_reg != 6 && op->index_reg != 7;
    case AM_DISP:
        if (op->reg == 6) return false;
        if (op->reg != 7) return true;
        return op->expr && op->expr->kind == EX_CONSTANT && node_value(op->expr) >= 4;
    default: return false;
    }
}

// The way into the body and out of it at the function's head.
struct EntryTest {
    Instruction* first;   // the first entry of E
    Instruction* branch;  // bcc Lbody
    Instruction* rts;     // the end of X
    int body;             // Lbody
};

// E and X: at most MAX_COPIED copyable entries from `from`, up to `end`
// (a conditional branch for E, rts for X); null when none comes.
Instruction* copyable_run(Instruction* from, bool to_branch) {
    int count = 0;
    for (Instruction* in = from; in; in = in->next) {
        if (to_branch ? is_conditional_branch(in->opcode) : in->opcode == OP_RTS) return in;
        if (++count > MAX_COPIED || !is_copyable_entry(in)) return nullptr;
    }
    return nullptr;
}

bool find_entry_test(EntryTest& test) {
    Instruction* first = instruction_list.head;
    while (first && first->opcode == OP_LABEL) first = first->next;
    if (!first) return false;
    test.first = first;
    test.branch = copyable_run(first, true);
    if (!test.branch || test.branch == first) return false;
    test.rts = copyable_run(test.branch->next, false);
    test.body = branch_target(test.branch);
    return test.rts && test.body >= 0 && label_entry(test.body);
}

// A copy of `in` run before the call: its parameter slots 4 bytes lower.
Instruction* caller_copy(const Instruction* in) {
    Instruction* copy = copy_instruction(in);
    for (AddrMode** op : {&copy->src, &copy->dst})
        if (*op && (*op)->kind == AM_DISP && (*op)->reg == 7)
            *op = stack_operand(*op, node_value((*op)->expr) - 4);
    return copy;
}

void copy_run(Instruction* from, Instruction* end, Instruction* call) {
    for (Instruction* in = from; in != end; in = in->next) insert_before(call, caller_copy(in));
}

// One call: E; b!cc Lafter; jsr Lbody; Lafter: when X is empty, else
// E; bcc Lcall; X; bra Lafter; Lcall: jsr Lbody; Lafter:.
bool skip_leaf_call(Instruction* call, const EntryTest& test) {
    int after = take_optimizer_label();
    bool way_out = test.rts != test.branch->next;
    int enter = way_out ? take_optimizer_label() : -1;
    if (after < 0 || (way_out && enter < 0)) return false;
    copy_run(test.first, test.branch, call);
    if (way_out) {
        insert_before(call, new_code_entry(test.branch->opcode, SZ_NONE, label_operand(enter), nullptr));
        copy_run(test.branch->next, test.rts, call);
        insert_before(call, new_code_entry(OP_BRA, SZ_NONE, label_operand(after), nullptr));
        insert_before(call, new_label_entry(enter));
    } else {
        insert_before(call, new_code_entry(inverse_branch(test.branch->opcode), SZ_NONE,
                                           label_operand(after), nullptr));
    }
    call->src = label_operand(test.body);
    count_label_use(test.body, 1);
    insert_after(call, new_label_entry(after));
    return true;
}

// Whether `label` stands at the head, before E with only labels between.
bool names_head(int label, const EntryTest& test) {
    const Instruction* at = label_entry(label);
    while (at && at->opcode == OP_LABEL) at = at->next;
    return at && at == test.first;
}

// A `bra` back to the head (a tail call made a loop) becomes a copy of
// the test and its way out: E; bcc Lbody; X; rts, one branch less for
// each turn. The depth there is the entry's, as it is at every branch to
// the head of a function that saves nothing.
void copy_test_at(Instruction* bra, const EntryTest& test) {
    for (Instruction* in = test.first; in != test.rts->next; in = in->next)
        insert_before(bra, copy_instruction(in));
    unlink_instruction(bra);
}

}  // namespace

bool is_copyable_entry(const Instruction* in) {
    switch (in->opcode) {
    case OP_MOVE: case OP_MOVEQ: case OP_ADD: case OP_ADDI: case OP_ADDQ: case OP_SUB:
    case OP_SUBI: case OP_SUBQ: case OP_AND: case OP_OR: case OP_EOR: case OP_CMP: case OP_CMPI:
    case OP_TST: case OP_EXT: case OP_NEG: case OP_NOT: case OP_CLR: case OP_ASL: case OP_ASR:
    case OP_SWAP:
        break;
    default: return false;
    }
    if (!reg_effect(in).known || !copyable_operand(in->src) || !copyable_operand(in->dst)) return false;
    const AddrMode* out = written(in);
    return !out || (register_bit(out) & TEMP_REGS);
}

// Every self call of a function whose head is such a test. Not when E or
// X writes memory or a register the call does not free, moves a7, names
// a6 or the return address, or is longer than four entries; nor when the
// function has a frame or saves registers (its head is then no test).
void rule_skip_leaf_calls() {
    EntryTest test;
    if (!optimized_function_name || !find_entry_test(test)) return;
    for (Instruction* in = instruction_list.head; in; in = in->next)
        if (in->opcode == OP_BRA && names_head(branch_target(in), test)) {
            Instruction* last = in->prev;
            copy_test_at(in, test);
            in = last;
        }
    // The head's labels that no branch names any more.
    while (instruction_list.head->opcode == OP_LABEL &&
           label_uses(static_cast<int>(instruction_list.head->label)) == 0)
        unlink_instruction(instruction_list.head);
    for (Instruction* in = instruction_list.head; in; in = in->next)
        if (is_self_call(in) && !skip_leaf_call(in, test)) return;
}
