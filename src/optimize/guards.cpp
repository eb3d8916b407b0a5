// A recursive function's early return copied to its calls of itself: the
// call that the copy sends back costs neither the jsr nor the return.
#include "optimize/rules.h"
#include "optimize/flow.h"
#include "optimize/results.h"
#include <cstring>

namespace {

// At most this many instructions in the test, and in the way out.
constexpr int GUARD_LENGTH = 3;
// At most this many calls get a copy.
constexpr int GUARD_CALLS = 8;

// The operand reads or writes nothing of the stack but a parameter's slot
// (`d(a7)` with d at least 4, above the return address), and no register
// through a change of its own (`-(aN)`, `(aN)+`).
bool plain_operand(const AddrMode* op) {
    if (!op) return true;
    switch (op->kind) {
    case AM_DREG: case AM_IMM: case AM_ABS: return true;
    case AM_AREG: case AM_IND: case AM_INDEX_D: return op->reg != 7;
    case AM_INDEX_A: return op->reg != 7 && op->index_reg != 7;
    case AM_DISP:
        if (op->reg != 7) return true;
        return op->expr && op->expr->kind == EX_CONSTANT && node_value(op->expr) >= 4;
    default: return false;
    }
}

// An instruction the copy may repeat at a call: it reads registers and
// memory as the callee would find them (the same, but for a7) and writes
// only d0-d2, a0 and a1, which a call may change anyway.
bool copyable(const Instruction* in) {
    if (!plain_operand(in->src) || !plain_operand(in->dst)) return false;
    switch (in->opcode) {
    case OP_TST: case OP_CMP: case OP_CMPI: return true;
    case OP_MOVE: case OP_MOVEQ: case OP_ADD: case OP_ADDI: case OP_ADDQ: case OP_SUB:
    case OP_SUBI: case OP_SUBQ: case OP_AND: case OP_OR: case OP_EOR: case OP_EXT:
    case OP_NEG: case OP_NOT: case OP_CLR: case OP_SWAP: {
        const AddrMode* written = in->dst ? in->dst : in->src;
        return (register_bit(written) & TEMP_REGS) != 0;
    }
    default: return false;
    }
}

// The straight run from `from` of copyable instructions ending in `rts`
// (no label in it): its length, or -1.
int way_out_length(const Instruction* from) {
    int n = 0;
    for (const Instruction* in = from; in; in = in->next, n++) {
        if (in->opcode == OP_RTS) return n;
        if (n == GUARD_LENGTH || in->opcode == OP_LABEL || !copyable(in)) return -1;
    }
    return -1;
}

// The function's head: the test, its branch, the way out and the label of
// the way on.
struct Guard {
    Instruction* branch;
    Instruction* out;     // the first entry of the way out
    int out_length;
    int cond_on;          // the branch condition that leads on (not out)
    int on_label;         // where the way on begins (-1: none yet)
    Instruction* on;      // the entry that begins it, when no label names it
};

bool self_call(const Instruction* in) {
    return in->opcode == OP_JSR && in->src && in->src->kind == AM_ABS && in->src->expr &&
           in->src->expr->kind == EX_NAME_ADDRESS && in->src->expr->name && own_function_name &&
           strcmp(in->src->expr->name, own_function_name) == 0;
}

bool find_guard(Guard* g) {
    Instruction* in = instruction_list.head;
    int n = 0;
    for (; in && !is_branch(in->opcode); in = in->next, n++)
        if (n == GUARD_LENGTH || in->opcode == OP_LABEL || !copyable(in)) return false;
    if (!in || n == 0 || !is_conditional_branch(in->opcode)) return false;
    g->branch = in;
    int target = branch_target(in);
    Instruction* at_target = label_entry(target);
    if (target < 0 || !at_target) return false;
    int fall = way_out_length(in->next);
    if (fall >= 0) {  // the test falls out: the branch leads on
        g->out = in->next;
        g->out_length = fall;
        g->cond_on = in->opcode;
        g->on_label = target;
        g->on = nullptr;
        return true;
    }
    int taken = way_out_length(at_target->next);
    if (taken < 0 || !in->next || in->next->opcode == OP_LABEL) return false;
    g->out = at_target->next;
    g->out_length = taken;
    g->cond_on = inverse_branch(in->opcode);
    g->on_label = -1;
    g->on = in->next;
    return g->cond_on >= 0;
}

// A copy of `in` as it reads at a call: a7 lies 4 bytes higher there (no
// return address).
Instruction* copy_at_call(const Instruction* in) {
    Instruction* copy = copy_instruction(in);
    for (AddrMode* op : {copy->src, copy->dst}) {
        if (!op || op->kind != AM_DISP || op->reg != 7) continue;
        int32_t d = node_value(op->expr) - 4;
        if (d == 0) op->kind = AM_IND;
        else op->expr = new_value_node(EX_CONSTANT, d);
    }
    return copy;
}

Instruction* branch_to(int opcode, int label) {
    return new_code_entry(opcode, SZ_NONE, label_operand(label), nullptr);
}

// `jsr self` becomes the test; the way out (then `bra after`) where it
// fails, `jsr on` where it passes:
//     test; b<on> Lc; out; bra La; Lc: jsr on; La:
// or, with no way out but the return, test; b<out> La; jsr on; La:.
bool copy_guard(const Guard& g, Instruction* call) {
    int after = take_optimizer_label();
    int to_call = g.out_length ? take_optimizer_label() : 0;
    if (after < 0 || to_call < 0) return false;
    Instruction* at = call->prev;
    if (!at) return false;
    for (Instruction* in = instruction_list.head; in != g.branch; in = in->next)
        at = insert_after(at, copy_at_call(in));
    if (!g.out_length) {
        at = insert_after(at, branch_to(inverse_branch(g.cond_on), after));
    } else {
        at = insert_after(at, branch_to(g.cond_on, to_call));
        Instruction* in = g.out;
        for (int i = 0; i < g.out_length; i++, in = in->next) at = insert_after(at, copy_at_call(in));
        at = insert_after(at, branch_to(OP_BRA, after));
        at = insert_after(at, new_label_entry(to_call));
    }
    call->src = label_operand(g.on_label);
    count_label_use(g.on_label, 1);
    insert_after(call, new_label_entry(after));
    return true;
}

}  // namespace

// A function whose first instructions (at most three, d0-d2, a0 and a1
// their only writes, parameters read off a7) end in a conditional branch,
// one way of which returns after at most three more such instructions
// (fib's `move.l 4(a7),d0; cmp.l #2,d0; bge L1; rts`): each `jsr` of the
// function itself gets a copy of the test and of the way out (a7 4 bytes
// higher), and calls the function past its test only when the test passes.
// The registers and flags it finds there are those the test left, as on a
// call from outside. Not when the head holds a label, a register save, a
// frame, a write of memory or of another register, or a7 other than as a
// parameter's slot; not for calls through a register.
bool rule_copy_early_return() {
    Guard g;
    if (!find_guard(&g)) return false;
    int calls = 0;
    for (Instruction* in = g.branch->next; in; in = in->next)
        if (self_call(in) && ++calls > GUARD_CALLS) return false;
    if (!calls) return false;
    if (g.on_label < 0) {
        g.on_label = take_optimizer_label();
        if (g.on_label < 0) return false;
        insert_before(g.on, new_label_entry(g.on_label));
    }
    bool changed = false;
    for (Instruction* in = g.branch->next; in; in = in->next)
        if (self_call(in) && copy_guard(g, in)) changed = true;
    return changed;
}
