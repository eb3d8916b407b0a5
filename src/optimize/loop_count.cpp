// Loops counted down (-O): an index that only counts the iterations.
//
// A rotated loop entered only at its head
//     cmp.l B,dI; bge Lout; L: ...; add.l #1,dI; cmp.l B,dI; blt L
// (also `bne`/`beq`, `blo`/`bhs`, and `ble`/`bgt`, `bls`/`bhi` with one
// iteration more) whose body neither names dI nor changes B (a register
// or a constant) holds in dI the number of iterations left instead: it is
// set before the head (`move.l B,dI` when dI holds a known constant
// there, else `neg.l dI; add.l B,dI`) and the closing test becomes
// `sub.l #1,dI; bne L`. The entry test has made the count at least one;
// counted modulo 2^32 it is exact for every start and bound. It must not
// fire when dI is live where the loop is left, when the flags the tests
// set are read at the head or after the loop, or when the loop is entered
// without the entry test.
#include "optimize/rules.h"
#include "optimize/loop_shapes.h"
#include "driver/pools.h"
#include <algorithm>
#include <vector>

namespace {

// The loads of a known start of the loops counted down in this function:
// once the known values have decided the entry tests, nothing may read
// them.
std::vector<Instruction*> counter_starts;

struct CountedLoop {
    Instruction* step;     // add.l #1,dI
    Instruction* compare;  // cmp.l B,dI
    int index;             // dI
    const AddrMode* bound; // B
    bool inclusive;        // ble, bls: one iteration more
};

bool adds_one(const Instruction* in, int reg) {
    int32_t k;
    return in && (in->opcode == OP_ADD || in->opcode == OP_ADDQ || in->opcode == OP_ADDI) &&
           in->size == SZ_LONG && is_dreg(in->dst, reg) && constant_immediate(in->src, &k) && k == 1;
}

// Whether an entry leaves registers as they are (it may read them).
bool leaves(const Instruction* in, RegSet regs) {
    if (in->opcode == OP_LABEL || is_branch(in->opcode) || in->opcode == OP_MOVEM) return false;
    return reg_effect(in).known && !(regs_changed(in) & regs);
}

// The entry test before the head: the same compare and the inverse branch
// (code that does not change dI and B may stand between it and the head).
const Instruction* entry_branch(const LoopRange& loop, RegSet regs) {
    const Instruction* in = loop.head->prev;
    while (in && leaves(in, regs)) in = in->prev;
    return in;
}

bool entry_tested(const LoopRange& loop, const Instruction* compare) {
    RegSet regs = value_regs(compare->src) | value_regs(compare->dst);
    const Instruction* branch = entry_branch(loop, regs);
    if (!branch || branch->opcode != inverse_branch(loop.back->opcode)) return false;
    const Instruction* test = branch->prev;
    return test && (test->opcode == OP_CMP || test->opcode == OP_CMPI) && test->size == SZ_LONG &&
           operands_equal(test->src, compare->src) && operands_equal(test->dst, compare->dst);
}

bool read_counted_loop(const LoopRange& loop, CountedLoop* c) {
    int op = loop.back->opcode;
    if (op != OP_BLT && op != OP_BNE && op != OP_BLO && op != OP_BLE && op != OP_BLS) return false;
    c->inclusive = op == OP_BLE || op == OP_BLS;
    c->compare = loop.back->prev;
    if (!c->compare || (c->compare->opcode != OP_CMP && c->compare->opcode != OP_CMPI) ||
        c->compare->size != SZ_LONG || !c->compare->dst || c->compare->dst->kind != AM_DREG)
        return false;
    c->index = c->compare->dst->reg;
    c->bound = c->compare->src;
    bool reg_bound = c->bound && (c->bound->kind == AM_DREG || c->bound->kind == AM_AREG);
    if (!reg_bound && !constant_immediate(c->bound)) return false;
    if (reg_bound && reg_number(c->bound) == c->index) return false;
    c->step = c->compare->prev;
    return c->step != loop.head && adds_one(c->step, c->index) && entry_tested(loop, c->compare);
}

// Nothing else in the loop names dI or changes B; dI is dead wherever
// the loop is left (after the closing branch and at every branch out).
bool loop_leaves_index(const LoopRange& loop, const CountedLoop& c) {
    RegSet index = dreg_bit(c.index);
    RegSet bound = register_bit(c.bound);
    static std::vector<int> inside;
    inside.clear();
    for (Instruction* in = loop.head;; in = in->next) {
        if (in->opcode == OP_LABEL) inside.push_back(static_cast<int>(in->label));
        if (in == loop.back) break;
    }
    for (Instruction* in = loop.head; in != c.step; in = in->next) {
        if (in->opcode == OP_LABEL) continue;
        if (!is_branch(in->opcode)) {
            RegSet named = value_regs(in->src) | value_regs(in->dst) | regs_changed(in);
            if (in->opcode == OP_MOVEM || !reg_effect(in).known) named |= ALL_REGS;
            if ((named & index) || (regs_changed(in) & bound)) return false;
            continue;
        }
        int target = branch_target(in);
        bool out = std::find(inside.begin(), inside.end(), target) == inside.end();
        const Instruction* at = label_entry(target);
        if (out && (!at || !dead_after(at, index))) return false;
    }
    return dead_after(loop.back, index);
}

Instruction* new_entry(int opcode, AddrMode* src, AddrMode* dst) {
    Instruction* entry = pool_new<Instruction>();
    entry->opcode = static_cast<Opcode>(opcode);
    entry->size = SZ_LONG;
    entry->src = src;
    entry->dst = dst;
    return entry;
}

// The constant dI holds at the entry test: set just before it, whole.
bool known_start(const LoopRange& loop, const CountedLoop& c, int32_t* k, Instruction** at) {
    int reg = c.index;
    Instruction* set = entry_branch(loop, value_regs(c.bound) | dreg_bit(reg))->prev->prev;
    *at = set;
    if (!set) return false;
    if (set->opcode == OP_CLR) {
        *k = 0;
        return set->size == SZ_LONG && is_dreg(set->src, reg);
    }
    bool whole = set->opcode == OP_MOVEQ || set->size == SZ_LONG || set->size == SZ_NONE;
    return (set->opcode == OP_MOVE || set->opcode == OP_MOVEQ) && whole && is_dreg(set->dst, reg) &&
           constant_immediate(set->src, k);
}

// The count set before the head.
void set_count(const LoopRange& loop, const CountedLoop& c) {
    int32_t start, bound;
    int extra = c.inclusive ? 1 : 0;
    AddrMode* index = dreg_operand(c.index);
    Instruction* set;
    if (known_start(loop, c, &start, &set)) {
        counter_starts.push_back(set);
        if (constant_immediate(c.bound, &bound)) {
            int64_t count = static_cast<int64_t>(bound) - start + extra;
            insert_before(loop.head, new_entry(OP_MOVE, immediate_operand(static_cast<int32_t>(count)), index));
            return;
        }
        insert_before(loop.head, new_entry(OP_MOVE, copy_operand(c.bound), index));
        int64_t add = static_cast<int64_t>(extra) - start;
        if (add != 0)
            insert_before(loop.head, new_entry(OP_ADD, immediate_operand(static_cast<int32_t>(add)),
                                               dreg_operand(c.index)));
        return;
    }
    insert_before(loop.head, new_entry(OP_NEG, index, nullptr));
    insert_before(loop.head, new_entry(OP_ADD, copy_operand(c.bound), dreg_operand(c.index)));
    if (extra)
        insert_before(loop.head, new_entry(OP_ADD, immediate_operand(1), dreg_operand(c.index)));
}

}  // namespace

void count_loop_down(const LoopRange& loop) {
    CountedLoop c;
    if (!read_counted_loop(loop, &c) || !loop_leaves_index(loop, c)) return;
    if (!flags_unread_after(loop.head) || !flags_unread_after(loop.back)) return;
    set_count(loop, c);
    c.step->opcode = OP_SUB;
    c.step->src = immediate_operand(1);
    unlink_instruction(c.compare);
    loop.back->opcode = OP_BNE;
}

// A start left in the list whose register no path reads goes (its flags
// unread too).
void drop_unread_counter_starts() {
    if (counter_starts.empty()) return;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (std::find(counter_starts.begin(), counter_starts.end(), in) == counter_starts.end())
            continue;
        int reg = in->opcode == OP_CLR ? in->src->reg : in->dst->reg;
        Instruction* before = in->prev;
        if (!flags_unread_after(in) || !dead_after(in, dreg_bit(reg))) continue;
        unlink_instruction(in);
        in = before ? before : instruction_list.head;
    }
    counter_starts.clear();
}
