// An index scaled again in the same block: elements of several arrays at
// the same index, each access with its own copy of the index,
//     move.l dI,dT; asl.l #k,dT; ...(dT read)...; move.l dI,dU; asl.l #k,dU
// keep the first copy in dU, and the second copy goes. And a copy of a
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

// `move.l dI,dT; asl.l #k,dT` at `in`: k, else 0.
int32_t scaled_copy(const Instruction* in) {
    const Instruction* shift = in ? in->next : nullptr;
    int32_t k = 0;
    if (!long_dreg_move(in) || !shift || shift->opcode != OP_ASL || shift->size != SZ_LONG ||
        !shift->dst || shift->dst->kind != AM_DREG || shift->dst->reg != in->dst->reg ||
        !constant_immediate(shift->src, &k) || k < 1 || k > 8)
        return 0;
    return k;
}

bool same_scaled_copy(const Instruction* a, const Instruction* b) {
    int32_t k = scaled_copy(b);
    return k && k == scaled_copy(a) && b->src->reg == a->src->reg;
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
// index, which then reads dU. Not when dT is dU, nor when the flags of the
// second copy are read.
bool reuse_scaled_copy(Instruction* first, Instruction* second) {
    int index = first->src->reg, temp = first->dst->reg, reg = second->dst->reg;
    if (temp == reg) return false;
    Instruction* shift = first->next;
    Instruction* end = nullptr;  // the last entry that reads dT
    for (Instruction* in = shift->next; in != second; in = in->next) {
        RegEffect e = reg_effect(in);
        if (!e.known || in->opcode == OP_LABEL || is_branch(in->opcode) || in->opcode == OP_RTS ||
            in->opcode == OP_JSR || in->opcode == OP_MOVEM)
            return false;
        RegSet named = value_regs(in->src) | value_regs(in->dst) | e.writes | e.reads;
        if ((named & dreg_bit(reg)) || (regs_changed(in) & dreg_bit(index))) return false;
        if (end) continue;
        bool last = replaces(in, temp);
        if (!reindexed(in->src, temp, reg) || (!last && !reindexed(in->dst, temp, reg))) return false;
        if (last || dead_after(in, dreg_bit(temp))) end = in;
    }
    if (!end || !flags_unread_after(second->next)) return false;
    for (Instruction* in = shift->next;; in = in->next) {
        in->src = reindexed(in->src, temp, reg);
        if (!replaces(in, temp)) in->dst = reindexed(in->dst, temp, reg);
        if (in == end) break;
    }
    first->dst = dreg_operand(reg);
    shift->dst = dreg_operand(reg);
    unlink_instruction(second->next);
    unlink_instruction(second);
    return true;
}

// The same scaled copy later in the block, or null.
Instruction* next_scaled_copy(Instruction* first) {
    for (Instruction* in = first->next->next; in; in = in->next) {
        if (in->opcode == OP_LABEL || is_branch(in->opcode) || in->opcode == OP_JSR) return nullptr;
        if (same_scaled_copy(first, in)) return in;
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

}  // namespace

// Both over the whole function. Not across a label, a branch or a call.
void rule_reuse_scaled_indexes() {
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (in->opcode != OP_MOVE) continue;
        if (scaled_copy(in))
            if (Instruction* second = next_scaled_copy(in)) reuse_scaled_copy(in, second);
        if (in->next && drop_index_copy(in->next)) continue;
    }
}
