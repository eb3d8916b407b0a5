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

// An operand with address register `from` named as `to` instead (a copy;
// the same operand when it does not name `from`).
AddrMode* renamed(AddrMode* op, int from, int to) {
    if (!op || op->kind == AM_PCREL || !(value_regs(op) & areg_bit(from))) return op;
    AddrMode* copy = copy_operand(op);
    if (copy->kind == AM_INDEX_A && copy->index_reg == from) copy->index_reg = static_cast<uint8_t>(to);
    if (copy->kind != AM_DREG && copy->reg == from) copy->reg = static_cast<uint8_t>(to);
    return copy;
}

// The last entry that reads the address `lea` forms in aT: the entries
// after it in the same block, up to where aT is dead, read aT only through
// their operands and do not change it (the last may write it whole by a
// move or lea that does not step it). Null when there is no such end.
Instruction* address_reach(Instruction* lea) {
    int reg = lea->dst->reg;
    RegSet bit = areg_bit(reg);
    if (dead_after(lea, bit)) return nullptr;
    for (Instruction* in = lea->next; in; in = in->next) {
        if (in->opcode == OP_LABEL || is_branch(in->opcode)) return nullptr;
        RegEffect e = reg_effect(in);
        if (!e.known || ((e.reads & bit) && !((value_regs(in->src) | value_regs(in->dst)) & bit)))
            return nullptr;
        if (regs_changed(in) & bit) {
            bool whole = (in->opcode == OP_MOVE || in->opcode == OP_LEA) && in->size == SZ_LONG &&
                         in->dst && in->dst->kind == AM_AREG && in->dst->reg == reg &&
                         !(address_regs(in->dst) & bit) &&
                         !((in->src->kind == AM_POSTINC || in->src->kind == AM_PREDEC) &&
                           in->src->reg == reg);
            return whole ? in : nullptr;
        }
        if (dead_after(in, bit)) return in;
    }
    return nullptr;
}

// The operand of `in` that names address register `reg` (one alone, read
// as a base `(aX)` or `d(aX)` with d in -128..127), or null.
AddrMode** base_use(Instruction* in, int reg) {
    AddrMode** use = nullptr;
    for (AddrMode** op : {&in->src, &in->dst}) {
        if (!(value_regs(*op) & areg_bit(reg))) continue;
        int32_t d = 0;
        bool small = (*op)->kind == AM_IND ||
                     ((*op)->kind == AM_DISP && (*op)->expr && (*op)->expr->kind == EX_CONSTANT &&
                      (d = node_value((*op)->expr)) >= -128 && d <= 127);
        if (use || !small) return nullptr;
        use = op;
    }
    return use;
}

// `add.l #sym,dT; move.l dT,aX; op d(aX)` (a global's element at a scaled
// index dT) becomes `lea sym,aX; op d(aX,dT.l)`, a base the loop rules
// follow: when dT (unless the op is a load that replaces it) and aX are
// dead after the op, the op names dT nowhere else and aX once, does not
// change aX, and the add's flags are unread. Not for
// a constant address, nor a displacement beyond a byte.
void index_global_sum(Instruction* add) {
    Instruction* copy = add->next;
    Instruction* op = copy ? copy->next : nullptr;
    if (!op || add->opcode != OP_ADD || add->size != SZ_LONG || !add->src || add->src->kind != AM_IMM ||
        !add->src->expr || add->src->expr->kind == EX_CONSTANT || !add->dst || add->dst->kind != AM_DREG ||
        copy->opcode != OP_MOVE || copy->size != SZ_LONG || !copy->src || copy->src->kind != AM_DREG ||
        copy->src->reg != add->dst->reg || !copy->dst || copy->dst->kind != AM_AREG || copy->dst->reg > 5)
        return;
    int temp = add->dst->reg, reg = copy->dst->reg;
    RegEffect e = reg_effect(op);
    AddrMode** use = base_use(op, reg);
    // A load may replace dT: `move.l d(aX),dT` reads it only as the index.
    bool load = op->opcode == OP_MOVE && op->size == SZ_LONG && op->dst && op->dst->kind == AM_DREG &&
                op->dst->reg == temp;
    if (!e.known || !use || (value_regs(op->src) & dreg_bit(temp)) ||
        (!load && (value_regs(op->dst) & dreg_bit(temp))) || (regs_changed(op) & areg_bit(reg)) ||
        (!load && (regs_changed(op) & dreg_bit(temp))) || !flags_unread_after(add) ||
        !dead_after(op, areg_bit(reg) | (load ? 0 : dreg_bit(temp))))
        return;
    AddrMode* indexed = copy_operand(*use);
    int32_t d = indexed->kind == AM_DISP ? node_value(indexed->expr) : 0;
    indexed->kind = AM_INDEX_D;
    indexed->index_reg = static_cast<uint8_t>(temp);
    indexed->expr = new_value_node(EX_CONSTANT, d);
    *use = indexed;
    AddrMode* address = copy_operand(add->src);
    address->kind = AM_ABS;
    add->opcode = OP_LEA;
    add->size = SZ_NONE;
    add->src = address;
    add->dst = areg_operand(reg);
    unlink_instruction(copy);
}

// The address register a split address of `lea` takes: the one an earlier
// split of the loop gave the same symbol, else a free one of the loop.
struct SplitAddress {
    const Instruction* lea;
    int reg;
};

}  // namespace

// `lea sym,aT` in a loop whose aT other entries also write (the addresses
// of several globals formed in turn in one register): when the address is
// read only in the entries after the lea in its block, and the loop has an
// address register aF of its own (take_loop_areg: dead at the head, not
// named in the loop), the lea and those reads take aF; every lea of the
// same symbol in the loop takes the same aF. The hoist below then forms
// each address once before the head. Not when a reader changes aT, reads
// it other than through its operands, or the address lives past a branch
// or label.
void split_loop_addresses(const LoopRange& loop) {
    static std::vector<SplitAddress> splits;
    splits.clear();
    for (Instruction* in = loop.head; in != loop.back; in = in->next)
        if (in->opcode == OP_ADD) index_global_sum(in);
    for (Instruction* in = loop.head; in != loop.back; in = in->next) {
        if (!symbol_address(in) || only_writes(loop, in)) continue;
        Instruction* last = address_reach(in);
        if (!last) continue;
        int reg = -1;
        for (const SplitAddress& s : splits)
            if (exprs_equal(s.lea->src->expr, in->src->expr)) reg = s.reg;
        if (reg < 0) reg = take_loop_areg(loop, 0);
        if (reg < 8) continue;
        int from = in->dst->reg;
        for (Instruction* e = in->next;; e = e->next) {
            e->src = renamed(e->src, from, reg - 8);
            if (e != last || !(regs_changed(e) & areg_bit(from))) e->dst = renamed(e->dst, from, reg - 8);
            if (e == last) break;
        }
        in->dst = areg_operand(reg - 8);
        splits.push_back({in, reg});
    }
}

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
    split_loop_addresses(loop);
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

namespace {

// A copy `move.l aS,aP` between two address registers.
bool areg_copy(const Instruction* in) {
    return in->opcode == OP_MOVE && in->size == SZ_LONG && in->src && in->src->kind == AM_AREG &&
           in->dst && in->dst->kind == AM_AREG && in->src->reg != in->dst->reg;
}

// `lea sym,aT; ...; move.l aT,aP` in the run of leas and copies just
// before a loop's head (bases formed there, then the loop's pointers set
// from them): `lea sym,aP` when no entry between names aT or aP and aT is
// dead after the copy. Not for a copy of anything else. Returns whether
// one was folded.
bool fold_loop_bases(const LoopRange& loop) {
    Instruction* first = loop.head->prev;
    while (first && first->prev && (symbol_address(first->prev) || areg_copy(first->prev)))
        first = first->prev;
    bool folded = false;
    for (Instruction* copy = first; copy && copy != loop.head;) {
        Instruction* next = copy->next;
        if (areg_copy(copy)) {
            RegSet both = areg_bit(copy->src->reg) | areg_bit(copy->dst->reg);
            for (Instruction* e = copy->prev; e && e != first->prev; e = e->prev) {
                if (symbol_address(e) && e->dst->reg == copy->src->reg) {
                    if (dead_after(copy, areg_bit(copy->src->reg))) {
                        e->dst = areg_operand(copy->dst->reg);
                        unlink_instruction(copy);
                        folded = true;
                    }
                    break;
                }
                if (register_bit(e->src) & both || register_bit(e->dst) & both) break;
            }
        }
        copy = next;
    }
    return folded;
}

}  // namespace

// The bases folded into the pointers set from them; the registers that
// frees let the accesses still indexed take pointers of their own.
void fold_loop_base(const LoopRange& loop) {
    if (fold_loop_bases(loop)) {
        reduce_loop_accesses(loop);
        fold_loop_bases(loop);
    }
}

namespace {

// The registers of the function's save (bit n for Dn, 8+n for An); 0 when
// it has none or more than one.
RegSet saved_regs() {
    RegSet regs = 0;
    int saves = 0;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (!is_register_save(in)) continue;
        saves++;
        regs |= saved_registers(in);
    }
    return saves == 1 ? regs : 0;
}

}  // namespace

// A callee-saved register of the function's save that the loop does not
// name and whose value nothing reads from the head on (the restore before
// the return writes it again): the loop may hold a value of its own in it,
// also across calls. Not a register the function does not save.
int take_saved_dead_areg(const LoopRange& loop, RegSet named) {
    Instruction* before = loop.head->prev;
    if (!before) return -1;
    RegSet saved = saved_regs();
    for (int n = 2; n <= 5; n++) {
        RegSet bit = areg_bit(n);
        if ((saved & bit) && !(named & bit) && dead_after(before, bit)) return 8 + n;
    }
    return -1;
}
