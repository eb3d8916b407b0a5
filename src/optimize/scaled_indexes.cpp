// An index scaled again in the same block: elements of several arrays at
// the same index, each access with its own copy of the index,
//     move.l dI,dT; asl.l #k,dT; ...(dT read)...; move.l dI,dU; asl.l #k,dU
// keep the first copy in dU, and the second copy goes (also for copies of
// up to three such steps, as `and.l #7` then `asl.l #2`); or, where the
// first copy's register still holds it, the second's reads read that one.
// And a pointer set from an index just cleared: `move.l dK,aY; add.l S,aY`
// with dK 0 is `move.l S,aY`. And a copy of a
// register made only to index the load that replaces it,
//     move.l dA,dB; move.l d(aX,dB.l),dB   ->  move.l d(aX,dA.l),dB
#include "optimize/flow.h"
#include "optimize/loops.h"
#include "optimize/rules.h"

namespace {

bool long_dreg_move(const Instruction* in) {
    return in && in->opcode == OP_MOVE && in->size == SZ_LONG && in->src && in->src->kind == AM_DREG &&
           in->dst && in->dst->kind == AM_DREG && in->src->reg != in->dst->reg;
}

constexpr int MAX_STEPS = 3;

// `move.l dI,dT` and 1..3 steps `op.l #k,dT` (op: add, sub, and, or,
// asl) at `in`: the number of steps, else 0.
int scaled_copy(const Instruction* in) {
    if (!long_dreg_move(in)) return 0;
    int steps = 0;
    for (const Instruction* step = in->next; step && steps < MAX_STEPS; step = step->next, steps++) {
        bool op = step->opcode == OP_ADD || step->opcode == OP_SUB || step->opcode == OP_AND ||
                  step->opcode == OP_OR || step->opcode == OP_ASL;
        if (!op || step->size != SZ_LONG || !step->dst || step->dst->kind != AM_DREG ||
            step->dst->reg != in->dst->reg || !constant_immediate(step->src))
            break;
    }
    return steps;
}

// Whether `b` makes the copy `a` makes in its `steps` steps.
bool same_scaled_copy(const Instruction* a, int steps, const Instruction* b) {
    if (!long_dreg_move(b) || b->src->reg != a->src->reg || scaled_copy(b) < steps) return false;
    for (int i = 0; i < steps; i++) {
        a = a->next;
        b = b->next;
        if (a->opcode != b->opcode || node_value(a->src->expr) != node_value(b->src->expr)) return false;
    }
    // A longer second copy keeps its further steps: they start from the
    // same value.
    return true;
}

// An operand with data register `from` named as `to` (a copy), when it
// names it only as an index; null when it names it otherwise.
AddrMode* reindexed(AddrMode* op, int from, int to) {
    if (!op || !(value_regs(op) & dreg_bit(from))) return op;
    if (op->kind != AM_INDEX_D || op->index_reg != from) return nullptr;
    AddrMode* copy = copy_operand(op);
    copy->index_reg = static_cast<uint8_t>(to);
    return copy;
}

// Whether `in` writes data register `reg` whole as a long move's or
// load's destination (and reads it at most as an index).
bool replaces(const Instruction* in, int reg) {
    return in->opcode == OP_MOVE && in->size == SZ_LONG && in->dst && in->dst->kind == AM_DREG &&
           in->dst->reg == reg;
}

// The scaled copy at `first` (into dT) made into dU, the register of the
// same copy at `second`, which goes: every entry between is one of the
// block, changes neither dI nor dU and names dU nowhere; up to the first
// that replaces dT (or after which dT is dead) they read dT only as an
// index, which then reads dU. When dT is dU, the entries between change
// neither. Not when the flags of the second copy are read.
bool reuse_scaled_copy(Instruction* first, Instruction* second) {
    int index = first->src->reg, temp = first->dst->reg, reg = second->dst->reg;
    int steps = scaled_copy(first);
    Instruction* shift = first;  // the last step
    for (int i = 0; i < steps; i++) shift = shift->next;
    Instruction* end = nullptr;  // the last entry that reads dT
    for (Instruction* in = shift->next; in != second; in = in->next) {
        RegEffect e = reg_effect(in);
        if (!e.known || in->opcode == OP_LABEL || is_branch(in->opcode) || in->opcode == OP_RTS ||
            in->opcode == OP_JSR || in->opcode == OP_MOVEM)
            return false;
        RegSet named = value_regs(in->src) | value_regs(in->dst) | e.writes | e.reads;
        if (regs_changed(in) & (dreg_bit(index) | dreg_bit(reg))) return false;
        // The same register: it still holds the copy, read or not.
        if (temp == reg) continue;
        if (named & dreg_bit(reg)) return false;
        if (end) continue;
        bool last = replaces(in, temp);
        if (!reindexed(in->src, temp, reg) || (!last && !reindexed(in->dst, temp, reg))) return false;
        if (last || ((named & dreg_bit(temp)) && dead_after(in, dreg_bit(temp)))) end = in;
    }
    Instruction* second_last = second;
    for (int i = 0; i < steps; i++) second_last = second_last->next;
    if (temp == reg) end = shift;
    if (!end || !flags_unread_after(second_last)) return false;
    for (Instruction* in = shift->next; temp != reg; in = in->next) {
        in->src = reindexed(in->src, temp, reg);
        if (!replaces(in, temp)) in->dst = reindexed(in->dst, temp, reg);
        if (in == end) break;
    }
    for (Instruction* in = first; in != shift->next; in = in->next) in->dst = dreg_operand(reg);
    for (Instruction* in = second; in != second_last->next;) {
        Instruction* next = in->next;
        unlink_instruction(in);
        in = next;
    }
    return true;
}

// Whether `in` is an entry of the block the rules here look through.
bool plain_entry(const Instruction* in) {
    return reg_effect(in).known && in->opcode != OP_LABEL && !is_branch(in->opcode) &&
           in->opcode != OP_RTS && in->opcode != OP_JSR && in->opcode != OP_MOVEM;
}

// The second copy (into dU) dropped where the first (in dT) still holds
// the same value: no entry from the first to the reads of the second
// changes dI or dT, and those reads (up to the entry that replaces dU, or
// after which dU is dead) read dU only as an index, which then reads dT.
bool reuse_first_copy(Instruction* first, Instruction* second) {
    int index = first->src->reg, temp = first->dst->reg, reg = second->dst->reg;
    if (temp == reg) return false;
    int steps = scaled_copy(first);
    Instruction* second_last = second;
    for (int i = 0; i < steps; i++) second_last = second_last->next;
    RegSet kept = dreg_bit(index) | dreg_bit(temp);
    Instruction* first_last = first;
    for (int i = 0; i < steps; i++) first_last = first_last->next;
    for (Instruction* in = first_last->next; in != second; in = in->next)
        if (!plain_entry(in) || (regs_changed(in) & kept)) return false;
    Instruction* end = nullptr;
    for (Instruction* in = second_last->next; in && !end; in = in->next) {
        if (!plain_entry(in) || (regs_changed(in) & kept)) return false;
        bool last = replaces(in, reg);
        if (!reindexed(in->src, reg, temp) || (!last && !reindexed(in->dst, reg, temp))) return false;
        RegSet named = value_regs(in->src) | value_regs(in->dst);
        if (last || ((named & dreg_bit(reg)) && dead_after(in, dreg_bit(reg)))) end = in;
    }
    if (!end || !flags_unread_after(second_last)) return false;
    for (Instruction* in = second_last->next;; in = in->next) {
        in->src = reindexed(in->src, reg, temp);
        if (!replaces(in, reg)) in->dst = reindexed(in->dst, reg, temp);
        if (in == end) break;
    }
    for (Instruction* in = second; in != second_last->next;) {
        Instruction* next = in->next;
        unlink_instruction(in);
        in = next;
    }
    return true;
}

// The same scaled copy later in the block (within 64 entries), or null.
Instruction* next_scaled_copy(Instruction* first) {
    int looked = 0;
    int steps = scaled_copy(first);
    if (!steps) return nullptr;
    for (Instruction* in = first->next; in && ++looked < 64; in = in->next) {
        if (in->opcode == OP_LABEL || is_branch(in->opcode) || in->opcode == OP_JSR) return nullptr;
        if (same_scaled_copy(first, steps, in)) return in;
    }
    return nullptr;
}

// `move.l dA,dB; move.l d(aX,dB.l),dB`: the load indexed by dA, when it
// names dB only as its index and its destination.
bool drop_index_copy(Instruction* copy) {
    Instruction* load = copy->next;
    if (!long_dreg_move(copy) || !load || !replaces(load, copy->dst->reg) || !load->src ||
        load->src->kind != AM_INDEX_D || load->src->index_reg != copy->dst->reg ||
        load->src->reg == copy->dst->reg)
        return false;
    load->src = reindexed(load->src, copy->dst->reg, copy->src->reg);
    unlink_instruction(copy);
    return true;
}

// Whether dK holds 0 before `at`: its last write, a few entries back
// with no label between (conditional branches fall through to `at`), is
// `move.l #0`, `moveq #0` or `clr.l`.
bool zero_before(Instruction* at, int reg) {
    int looked = 0;
    for (Instruction* in = at->prev; in && looked < 6; in = in->prev, looked++) {
        if (is_conditional_branch(in->opcode)) continue;
        if (in->opcode == OP_LABEL || in->opcode == OP_BRA || !reg_effect(in).known) return false;
        if (!(regs_changed(in) & dreg_bit(reg))) continue;
        int32_t k = -1;
        if (in->opcode == OP_CLR) return in->size == SZ_LONG && in->src && in->src->kind == AM_DREG;
        bool load = (in->opcode == OP_MOVE && in->size == SZ_LONG) || in->opcode == OP_MOVEQ;
        return load && in->dst && in->dst->kind == AM_DREG && constant_immediate(in->src, &k) && k == 0;
    }
    return false;
}

// `move.l dK,aY; add.l S,aY` with dK known 0 (a pointer set from an index
// that starts at 0): `move.l S,aY`. Neither sets the flags.
bool drop_zero_copy(Instruction* copy) {
    Instruction* add = copy->next;
    if (!copy || copy->opcode != OP_MOVE || copy->size != SZ_LONG || !copy->src ||
        copy->src->kind != AM_DREG || !copy->dst || copy->dst->kind != AM_AREG || !add ||
        add->opcode != OP_ADD || add->size != SZ_LONG || !add->dst || add->dst->kind != AM_AREG ||
        add->dst->reg != copy->dst->reg || !add->src || (value_regs(add->src) & areg_bit(add->dst->reg)) ||
        add->src->kind == AM_POSTINC || add->src->kind == AM_PREDEC || !zero_before(copy, copy->src->reg))
        return false;
    copy->src = add->src;
    unlink_instruction(add);
    return true;
}

}  // namespace

// All over the whole function. Not across a label, a branch or a call.
void rule_reuse_scaled_indexes() {
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (in->opcode != OP_MOVE) continue;
        // Both start with a long move from a data register.
        if (in->size == SZ_LONG && in->src && in->src->kind == AM_DREG && in->dst) {
            drop_zero_copy(in);
            if (scaled_copy(in))
                for (int tries = 0; tries < 8; tries++) {
                    Instruction* second = next_scaled_copy(in);
                    if (!second || !(reuse_first_copy(in, second) || reuse_scaled_copy(in, second))) break;
                }
        }
        if (in->next && in->next->opcode == OP_MOVE && drop_index_copy(in->next)) continue;
    }
}
