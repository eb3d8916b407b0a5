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

// `move.l X,-(a7); [op.l #k,(a7);] move.l (a7),dR` (an argument pushed,
// then the copied test's load of it) becomes `move.l X,dR; [op.l #k,dR;]
// move.l dR,-(a7)`: the same slot, dR and flags (the last move sets N and
// Z from the value and clears V and C; the op sets X alike). `reload` is
// the load. Not when X reads dR (but for X = dR, where the first move
// goes), nor when X moves a register, nor for an op with anything but an
// immediate.
void push_from_register(Instruction* reload) {
    auto long_move = [](const Instruction* in) {
        return in && in->opcode == OP_MOVE && in->size == SZ_LONG && in->src && in->dst;
    };
    auto top = [](const AddrMode* op) { return op && op->kind == AM_IND && op->reg == 7; };
    Instruction* op = reload->prev;
    Instruction* push = op;
    bool with_op = op && (op->opcode == OP_ADD || op->opcode == OP_SUB || op->opcode == OP_AND ||
                          op->opcode == OP_OR) &&
                   op->size == SZ_LONG && op->src && op->src->kind == AM_IMM && top(op->dst);
    if (with_op) push = op->prev;
    if (!long_move(reload) || !long_move(push) || push->dst->kind != AM_PREDEC || push->dst->reg != 7 ||
        push->src->kind == AM_PREDEC || push->src->kind == AM_POSTINC || !top(reload->src) ||
        reload->dst->kind != AM_DREG)
        return;
    int reg = reload->dst->reg;
    bool self = push->src->kind == AM_DREG && push->src->reg == reg;
    if (!self && (value_regs(push->src) & dreg_bit(reg))) return;
    if (with_op) op->dst = dreg_operand(reg);
    reload->src = dreg_operand(reg);
    reload->dst = push->dst;
    if (self) unlink_instruction(push);
    else push->dst = dreg_operand(reg);
}

// One call: E; b!cc Lafter; jsr Lbody; Lafter: when X is empty, else
// E; bcc Lcall; X; bra Lafter; Lcall: jsr Lbody; Lafter:.
bool skip_leaf_call(Instruction* call, const EntryTest& test) {
    int after = take_optimizer_label();
    bool way_out = test.rts != test.branch->next;
    int enter = way_out ? take_optimizer_label() : -1;
    if (after < 0 || (way_out && enter < 0)) return false;
    Instruction* before = call->prev;
    copy_run(test.first, test.branch, call);
    if (before) push_from_register(before->next);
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

// The data register E leaves holding a parameter slot (its last write a
// `move.l d(a7),dR`), or -1; the slot's displacement in `disp`.
int slot_register(const EntryTest& test, int32_t* disp) {
    int reg = -1;
    for (Instruction* in = test.first; in != test.branch; in = in->next) {
        const AddrMode* out = written(in);
        if (!out) continue;
        reg = -1;
        if (in->opcode == OP_MOVE && in->size == SZ_LONG && out->kind == AM_DREG &&
            in->src->kind == AM_DISP && in->src->reg == 7 && in->src->expr &&
            in->src->expr->kind == EX_CONSTANT) {
            reg = out->reg;
            *disp = node_value(in->src->expr);
        }
    }
    return reg;
}

// Every way into Lbody comes past a run of E: the head's branch, the
// copies' calls (a7 4 bytes lower there, as on entry) and the branches of
// the copies made of tail-call loops, `ways` in all. The first entry
// there, a load of the slot E left in a register, goes. Not when anything
// else names the label or falls into it, nor when the load's flags are read.
void drop_known_load(const EntryTest& test, int ways) {
    int32_t disp = 0;
    int reg = slot_register(test, &disp);
    Instruction* body = label_entry(test.body);
    if (reg < 0 || !body || label_uses(test.body) != ways) return;
    if (!body->prev || body->prev->opcode != OP_RTS) return;
    Instruction* load = body->next;
    if (!load || load->opcode != OP_MOVE || load->size != SZ_LONG || !load->src || !load->dst ||
        load->src->kind != AM_DISP || load->src->reg != 7 || !load->src->expr ||
        load->src->expr->kind != EX_CONSTANT || node_value(load->src->expr) != disp ||
        load->dst->kind != AM_DREG || load->dst->reg != reg || !flags_unread_after(load))
        return;
    unlink_instruction(load);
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
    // The ways into Lbody made here: the head's branch, each copy's.
    int ways = 1;
    for (Instruction* in = instruction_list.head; in; in = in->next)
        if (in->opcode == OP_BRA && names_head(branch_target(in), test)) {
            Instruction* last = in->prev;
            copy_test_at(in, test);
            in = last;
            ways++;
        }
    // The head's labels that no branch names any more.
    while (instruction_list.head->opcode == OP_LABEL &&
           label_uses(static_cast<int>(instruction_list.head->label)) == 0)
        unlink_instruction(instruction_list.head);
    for (Instruction* in = instruction_list.head; in; in = in->next)
        if (is_self_call(in)) {
            if (!skip_leaf_call(in, test)) return;
            ways++;
        }
    drop_known_load(test, ways);
}
