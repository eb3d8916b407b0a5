// A recursive function's early return copied to its calls of itself: the
// call that the copy sends back costs neither the jsr nor the return. It
// runs before leaf_calls.cpp, which takes the calls it leaves (a longer
// test, a head a tail call made a loop), and adds what the copies open up:
// the test branching to the way out, the argument pushed from the
// register the copy loads, the load past the test that the copies make.
#include "optimize/rules.h"
#include "optimize/flow.h"
#include "optimize/recursion.h"

namespace {

// At most this many instructions in the test, and in the way out.
constexpr int GUARD_LENGTH = 3;
// At most this many calls get a copy.
constexpr int GUARD_CALLS = 8;

// The straight run from `from` of copyable instructions ending in `rts`
// (no label in it): its length, or -1.
int way_out_length(const Instruction* from) {
    int n = 0;
    for (const Instruction* in = from; in; in = in->next, n++) {
        if (in->opcode == OP_RTS) return n;
        if (n == GUARD_LENGTH || in->opcode == OP_LABEL || !is_copyable_entry(in)) return -1;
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

bool find_guard(Guard* g) {
    Instruction* in = instruction_list.head;
    int n = 0;
    for (; in && !is_branch(in->opcode); in = in->next, n++)
        if (n == GUARD_LENGTH || in->opcode == OP_LABEL || !is_copyable_entry(in)) return false;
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

bool is_long_move(const Instruction* in) {
    return in && in->opcode == OP_MOVE && in->size == SZ_LONG && in->src && in->dst;
}
bool is_top_of_stack(const AddrMode* op) { return op && op->kind == AM_IND && op->reg == 7; }

// `move.l X,-(a7); [op.l #k,(a7);] move.l (a7),dR` (an argument pushed,
// then the copied test's load of it) becomes `move.l X,dR; [op.l #k,dR;]
// move.l dR,-(a7)`: the same slot, dR and flags (the last move sets N and
// Z from the value, clears V and C; an op sets X alike). `reload` is the
// load. Not when X reads dR (but for X = dR: the move goes), nor for an
// op with anything but an immediate.
void push_from_register(Instruction* reload) {
    Instruction* op = reload->prev;
    Instruction* push = op;
    bool with_op = op && (op->opcode == OP_ADD || op->opcode == OP_SUB || op->opcode == OP_AND ||
                          op->opcode == OP_OR) &&
                   op->size == SZ_LONG && op->src && op->src->kind == AM_IMM && is_top_of_stack(op->dst);
    if (with_op) push = op->prev;
    if (!is_long_move(push) || push->dst->kind != AM_PREDEC || push->dst->reg != 7 ||
        push->src->kind == AM_PREDEC || push->src->kind == AM_POSTINC || !is_top_of_stack(reload->src) ||
        reload->dst->kind != AM_DREG)
        return;
    AddrMode* reg = reload->dst;
    bool self = push->src->kind == AM_DREG && push->src->reg == reg->reg;
    if (!self && (value_regs(push->src) & dreg_bit(reg->reg))) return;
    if (with_op) op->dst = dreg_operand(reg->reg);
    reload->src = dreg_operand(reg->reg);
    reload->dst = push->dst;
    if (self) {
        unlink_instruction(push);
    } else {
        push->dst = dreg_operand(reg->reg);
    }
}

// The register the test leaves holding a parameter's slot (its last write
// `move.l d(a7),dR`), or -1; the slot's displacement in `disp`.
int parameter_register(const Guard& g, int32_t* disp) {
    int reg = -1;
    for (Instruction* in = instruction_list.head; in != g.branch; in = in->next) {
        RegSet written = register_bit(in->dst ? in->dst : in->src);
        if (in->opcode == OP_TST || in->opcode == OP_CMP || in->opcode == OP_CMPI) written = 0;
        if (!written) continue;
        reg = -1;
        if (is_long_move(in) && in->dst->kind == AM_DREG && in->src->kind == AM_DISP && in->src->reg == 7) {
            reg = in->dst->reg;
            *disp = node_value(in->src->expr);
        }
    }
    return reg;
}

// Every way into the label past the test comes with the test's registers:
// the head's branch or its fall-through, and the calls that the copies
// make (a7 4 bytes lower there, as on entry). The first entry there, a
// load of what one of them holds (`move.l 4(a7),d0` after the head's
// `move.l 4(a7),d0`), goes; a push of it as rewritten above loses its
// load. Not when anything else names the label or falls into it, nor
// when the load's flags are read.
void drop_known_load(const Guard& g, int copies) {
    int32_t disp = 0;
    int reg = parameter_register(g, &disp);
    Instruction* on = label_entry(g.on_label);
    if (reg < 0 || !on || label_uses(g.on_label) != copies + (g.on ? 0 : 1)) return;
    Instruction* before = on->prev;
    if (!before || (before != g.branch && before->opcode != OP_RTS)) return;
    Instruction* load = on->next;
    if (!is_long_move(load) || load->src->kind != AM_DISP || load->src->reg != 7 ||
        node_value(load->src->expr) != disp || load->dst->kind != AM_DREG || load->dst->reg != reg ||
        !flags_unread_after(load))
        return;
    unlink_instruction(load);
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
    Instruction* first = nullptr;
    for (Instruction* in = instruction_list.head; in != g.branch; in = in->next) {
        at = insert_after(at, copy_at_call(in));
        if (!first) first = at;
    }
    if (is_long_move(first)) push_from_register(first);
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
        if (is_self_call(in) && ++calls > GUARD_CALLS) return false;
    if (!calls) return false;
    if (g.on_label < 0) {
        g.on_label = take_optimizer_label();
        if (g.on_label < 0) return false;
        insert_before(g.on, new_label_entry(g.on_label));
    }
    int copies = 0;
    for (Instruction* in = g.branch->next; in; in = in->next)
        if (is_self_call(in) && copy_guard(g, in)) copies++;
    if (copies) drop_known_load(g, copies);
    return copies > 0;
}
