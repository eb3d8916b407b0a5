// Strength reduction of element addressing in a loop. An index register
// dI that the loop changes only by constant steps (or by a register the
// loop never changes) is scaled again at every access:
//     move.l dI,dT; [add.l #c,dT | add.l dJ,dT]; asl.l #k,dT; op d(aB,dT.l)
// With aB (and dJ) unchanged in the loop, a pointer aP = aB + ((dI+dJ)<<k)
// set before the head and stepped beside every step of dI holds the same
// address at every point of the loop, and the access becomes op d'(aP).
// dI stays: it may be compared or read elsewhere.
#include <cstddef>
#include <vector>
#include "optimize/loop_shapes.h"

namespace {

struct Group {
    int base;          // B: d0-d7 as 0-7, a0-a6 as 8-14
    int extra;         // dJ, or -1
    int shift;         // k
    std::vector<Access> accesses;
    int saving;        // entries one pass over the loop no longer runs, outside
                       // the loops inside it (which may run no time at all)
    int pointer;       // aP, as 8 + n, or -1
};

struct Step {
    Instruction* at;
    int32_t constant;  // when `reg` is -1
    int reg;           // dS, or -1
    bool subtract;
};

// The steps of dI in the loop; false when anything else changes it.
bool find_steps(const LoopRange& loop, int index, RegSet invariant, std::vector<Step>& steps) {
    for (Instruction* in = loop.head;; in = in->next) {
        if (regs_changed(in) & dreg_bit(index)) {
            bool add = in->opcode == OP_ADD || in->opcode == OP_ADDQ || in->opcode == OP_ADDI;
            bool sub = in->opcode == OP_SUB || in->opcode == OP_SUBQ || in->opcode == OP_SUBI;
            if (!(add || sub) || in->size != SZ_LONG || !is_dreg(in->dst, index)) return false;
            Step step{in, 0, -1, sub};
            if (!constant_immediate(in->src, &step.constant)) {
                if (!in->src || in->src->kind != AM_DREG || !(invariant & dreg_bit(in->src->reg)))
                    return false;
                step.reg = in->src->reg;
            }
            steps.push_back(step);
        }
        if (in == loop.back) break;
    }
    return true;
}

// An indexed access drops the entries before its use; a formed address
// leaves one entry of its own in place of its entries, `last` included.
int entries_dropped(const Access& a) {
    int n = 0;
    for (Instruction* in = a.first; in != a.last; in = in->next) n++;
    return n;
}

// Whether the marks of inner_entries are those of the loop as it is: set
// when they are made, cleared when a loop is taken up or changed.
bool inner_known = false;

// The entries of the loop that lie in a loop inside it (from the head of
// an inner loop up to its branch back), marked by their place from the
// head. The tables are kept from call to call.
const std::vector<char>& inner_entries(const LoopRange& loop) {
    static std::vector<char> inner;
    static std::vector<std::pair<const Instruction*, std::size_t>> labels;
    if (inner_known) return inner;
    inner_known = true;
    inner.clear();
    labels.clear();
    std::size_t j = 0;
    for (Instruction* in = loop.head;; in = in->next, j++) {
        inner.push_back(0);
        if (in->opcode == OP_LABEL) labels.push_back({in, j});
        const Instruction* target = is_branch(in->opcode) ? label_entry(branch_target(in)) : nullptr;
        for (const auto& [label, at] : labels) {
            if (label != target || at == 0) continue;
            for (std::size_t i = at; i <= j; i++) inner[i] = 1;
            break;
        }
        if (in == loop.back) break;
    }
    return inner;
}

// The accesses of the loop through dI, grouped by base, extra index and
// scale.
std::vector<Group> find_groups(const LoopRange& loop, int index, RegSet invariant) {
    std::vector<Group> groups;
    const std::vector<char>& inner = inner_entries(loop);
    std::size_t place = 0;
    for (Instruction* in = loop.head;; in = in->next, place++) {
        Access access{};
        int base = -1, extra = -1, shift = 0;
        if (read_access(in, index, &access, &base, &extra, &shift) && (invariant & (1u << base)) &&
            (extra < 0 || (invariant & dreg_bit(extra)))) {
            Group* group = nullptr;
            for (Group& g : groups)
                if (g.base == base && g.extra == extra && g.shift == shift) group = &g;
            if (!group) {
                groups.push_back(Group{base, extra, shift, {}, 0, -1});
                group = &groups.back();
            }
            group->accesses.push_back(access);
            if (!inner[place]) group->saving += entries_dropped(access);
        }
        if (in == loop.back) break;
    }
    return groups;
}

Instruction* new_entry(int opcode, AddrMode* src, AddrMode* dst) {
    Instruction model{};
    model.opcode = static_cast<Opcode>(opcode);
    model.size = SZ_LONG;
    model.src = src;
    model.dst = dst;
    return copy_instruction(&model);
}

// aP = aB + ((dI + dJ) << k), before the head: moves and adds to an
// address register leave the flags alone.
// An operand through aP at displacement `disp`.
AddrMode* pointer_operand(int pointer, int32_t disp) {
    AddrMode* op = areg_operand(pointer - 8);
    op->kind = disp ? AM_DISP : AM_IND;
    op->expr = immediate_operand(disp)->expr;
    return op;
}

// The constant dI holds on the way into the head, when the straight run
// before it sets it so (`move.l #c,dI` and nothing else changing dI).
bool entry_constant(const LoopRange& loop, int index, int32_t* value) {
    for (Instruction* in = loop.head->prev; in && in->opcode != OP_LABEL; in = in->prev) {
        if (!reg_effect(in).known && !is_branch(in->opcode)) return false;
        if (!(regs_changed(in) & dreg_bit(index))) continue;
        return (in->opcode == OP_MOVE || in->opcode == OP_MOVEQ) && is_dreg(in->dst, index) &&
               (in->opcode == OP_MOVEQ || in->size == SZ_LONG) && constant_immediate(in->src, value);
    }
    return false;
}

void set_pointer(const LoopRange& loop, const Group& g, int index) {
    Instruction* head = loop.head;
    AddrMode* p = reg_operand(g.pointer);
    int32_t start = 0;
    if (g.extra < 0 && entry_constant(loop, index, &start) && fits_word(int64_t{start} * (1 << g.shift))) {
        // aP = aB + (c << k): a copy, or lea from an address register.
        int32_t disp = static_cast<int32_t>(int64_t{start} * (1 << g.shift));
        if (disp == 0) {
            insert_before(head, new_entry(OP_MOVE, reg_operand(g.base), p));
        } else if (g.base >= 8) {
            Instruction* lea = new_entry(OP_LEA, pointer_operand(g.base, disp), p);
            lea->size = SZ_NONE;
            insert_before(head, lea);
        } else {
            insert_before(head, new_entry(OP_MOVE, reg_operand(g.base), p));
            insert_before(head, new_entry(OP_ADD, immediate_operand(disp), p));
        }
        return;
    }
    insert_before(head, new_entry(OP_MOVE, dreg_operand(index), p));
    if (g.extra >= 0) insert_before(head, new_entry(OP_ADD, dreg_operand(g.extra), p));
    for (int i = 0; i < g.shift; i++) insert_before(head, new_entry(OP_ADD, p, p));
    insert_before(head, new_entry(OP_ADD, reg_operand(g.base), p));
}

// A dead data temporary before `at`, other than `avoid`, or -1.
int dead_temp(Instruction* at, int avoid) {
    for (int n = 0; n <= 2; n++)
        if (n != avoid && dead_after(at->prev, dreg_bit(n))) return n;
    return -1;
}

// A step register dS scaled by 2^k once before the head, in an address
// register of its own (the loop keeps dS).
struct ScaledStep {
    int reg;
    int shift;
    int areg;
};

int scaled_areg(const std::vector<ScaledStep>& scaled, int reg, int shift) {
    for (const ScaledStep& s : scaled)
        if (s.reg == reg && s.shift == shift) return s.areg;
    return -1;
}

// Takes an address register for each step register and scale the loop
// needs, while there are free ones, and sets it before the head.
std::vector<ScaledStep> scale_step_regs(const LoopRange& loop, const std::vector<Step>& steps,
                                        const std::vector<Group*>& chosen, RegSet* taken) {
    std::vector<ScaledStep> scaled;
    for (const Step& s : steps) {
        for (Group* g : chosen) {
            if (s.reg < 0 || g->shift == 0 || scaled_areg(scaled, s.reg, g->shift) >= 0) continue;
            int areg = take_loop_areg(loop, *taken);
            if (areg < 0) return scaled;
            *taken |= 1u << areg;
            scaled.push_back({s.reg, g->shift, areg});
            AddrMode* a = reg_operand(areg);
            insert_before(loop.head, new_entry(OP_MOVE, dreg_operand(s.reg), a));
            for (int i = 0; i < g->shift; i++) insert_before(loop.head, new_entry(OP_ADD, a, a));
        }
    }
    return scaled;
}

// Every pointer before the head, those without an added register first: a
// pointer to the element dJ further on is then the first plus dJ scaled,
// when dJ is scaled already (it is also the step).
void set_pointers(const LoopRange& loop, const std::vector<Group*>& chosen,
                  const std::vector<ScaledStep>& scaled, int index) {
    for (Group* g : chosen)
        if (g->extra < 0) set_pointer(loop, *g, index);
    for (Group* g : chosen) {
        if (g->extra < 0) continue;
        const Group* first = nullptr;
        for (Group* f : chosen)
            if (f->extra < 0 && f->base == g->base && f->shift == g->shift) first = f;
        int added = scaled_areg(scaled, g->extra, g->shift);
        if (!first || added < 0) {
            set_pointer(loop, *g, index);
            continue;
        }
        AddrMode* p = reg_operand(g->pointer);
        insert_before(loop.head, new_entry(OP_MOVE, reg_operand(first->pointer), p));
        insert_before(loop.head, new_entry(OP_ADD, reg_operand(added), p));
    }
}

// Steps every pointer beside each step of dI (before it: the flags after
// the step stay its own). A step by a register is scaled in its address
// register, or else in a dead temporary once per scale. False (nothing
// inserted) when a step by a register finds no temporary.
bool step_pointers(const std::vector<Step>& steps, const std::vector<Group*>& chosen,
                   const std::vector<ScaledStep>& scaled, std::vector<Instruction*>& constant_steps) {
    std::vector<int> temps;
    for (const Step& s : steps) {
        int temp = -1;
        if (s.reg >= 0) {
            temp = dead_temp(s.at, s.reg);
            if (temp < 0) return false;
        }
        temps.push_back(temp);
    }
    for (std::size_t i = 0; i < steps.size(); i++) {
        const Step& s = steps[i];
        int opcode = s.subtract ? OP_SUB : OP_ADD;
        for (int k = 0; k <= 3; k++) {
            bool any = false;
            for (Group* g : chosen) any = any || g->shift == k;
            if (!any) continue;
            AddrMode* amount = nullptr;
            if (s.reg < 0) {
                amount = immediate_operand(static_cast<int32_t>(static_cast<uint32_t>(s.constant) << k));
            } else if (k == 0) {
                amount = dreg_operand(s.reg);
            } else if (scaled_areg(scaled, s.reg, k) >= 0) {
                amount = reg_operand(scaled_areg(scaled, s.reg, k));
            } else {
                insert_before(s.at, new_entry(OP_MOVE, dreg_operand(s.reg), dreg_operand(temps[i])));
                insert_before(s.at, new_entry(OP_ASL, immediate_operand(k), dreg_operand(temps[i])));
                amount = dreg_operand(temps[i]);
            }
            for (Group* g : chosen)
                if (g->shift == k) {
                    Instruction* step = new_entry(opcode, amount, reg_operand(g->pointer));
                    insert_before(s.at, step);
                    if (s.reg < 0) constant_steps.push_back(step);
                }
        }
    }
    return true;
}


// A copy of aP into aT (or `lea d(aP),aT`), then an entry that only
// addresses through aT, which is dead after it or written by it: the entry
// addresses through aP and the copy goes.
void fold_copy(Instruction* copy, int pointer, int32_t disp) {
    Instruction* use = copy->next;
    int target = copy->dst->reg;
    if (!use || use->opcode == OP_LABEL || is_branch(use->opcode) || use->opcode == OP_MOVEM ||
        !reg_effect(use).known || (regs_changed(use) & areg_bit(pointer - 8)))
        return;
    bool writes_target = false;
    for (AddrMode* op : {use->src, use->dst}) {
        if (!op || !(value_regs(op) & areg_bit(target))) continue;
        if (op == use->dst && op->kind == AM_AREG && (use->opcode == OP_MOVE || use->opcode == OP_LEA) &&
            use->size != SZ_WORD) {
            writes_target = true;
            continue;
        }
        if (op->reg != target || (op->kind != AM_IND && op->kind != AM_DISP)) return;
        if (op->kind == AM_DISP && (!op->expr || op->expr->kind != EX_CONSTANT)) return;
        if (!fits_word(int64_t{disp} + (op->kind == AM_DISP ? node_value(op->expr) : 0))) return;
    }
    if (!writes_target && !dead_after(use, areg_bit(target))) return;
    for (AddrMode** slot : {&use->src, &use->dst}) {
        AddrMode* op = *slot;
        if (!op || op->reg != target || (op->kind != AM_IND && op->kind != AM_DISP)) continue;
        *slot = pointer_operand(pointer, disp + (op->kind == AM_DISP ? node_value(op->expr) : 0));
    }
    unlink_instruction(copy);
}

// Rewrites one access of a chosen group (read again: the list around it
// may have changed); the copies left for formed addresses go to `copies`.
void rewrite_access(const Access& a, const Group& g, int index, std::vector<Instruction*>& copies) {
    Access again{};
    int base = -1, extra = -1, shift = 0;
    if (!read_access(a.first, index, &again, &base, &extra, &shift) || base != g.base ||
        extra != g.extra || shift != g.shift || again.last != a.last)
        return;
    int64_t scaled = int64_t{a.offset} * (1 << g.shift);
    if (!fits_word(scaled)) return;
    if (a.form == Access::INDEXED) {
        for (AddrMode* op : {a.last->src, a.last->dst})
            if (addresses_through(op, a.temp) && !fits_word(scaled + node_value(op->expr))) return;
        for (AddrMode** slot : {&a.last->src, &a.last->dst}) {
            if (!addresses_through(*slot, a.temp)) continue;
            *slot = pointer_operand(g.pointer, static_cast<int32_t>(scaled + node_value((*slot)->expr)));
        }
    } else if (a.form == Access::ADDED) {
        insert_before(a.first, new_entry(OP_ADD, reg_operand(g.pointer), areg_operand(a.last->dst->reg)));
    } else {
        int target = a.last->dst->reg;
        Instruction* copy = scaled == 0
            ? new_entry(OP_MOVE, reg_operand(g.pointer), areg_operand(target))
            : new_entry(OP_LEA, pointer_operand(g.pointer, static_cast<int32_t>(scaled)),
                        areg_operand(target));
        if (copy->opcode == OP_LEA) copy->size = SZ_NONE;
        insert_before(a.first, copy);
        copies.push_back(copy);
    }
    Instruction* end = a.form == Access::INDEXED ? a.last : a.last->next;
    for (Instruction* in = a.first; in != end;) {
        Instruction* next = in->next;
        unlink_instruction(in);
        in = next;
    }
}

// `op (aP)` of n bytes, then in the same straight run with nothing else
// naming aP `add.l #n,aP`: the access becomes `op (aP)+` and the step goes.
// Not for lea and pea (no such form), nor for an access naming aP twice.
void merge_postincrement(Instruction* step) {
    int32_t n = 0;
    if (step->opcode != OP_ADD || !constant_immediate(step->src, &n) || (n != 1 && n != 2 && n != 4)) return;
    int pointer = step->dst->reg;
    Instruction* access = step->prev;
    for (; access; access = access->prev) {
        if (access->opcode == OP_LABEL || is_branch(access->opcode) || !reg_effect(access).known) return;
        if ((value_regs(access->src) | value_regs(access->dst) | regs_changed(access)) & areg_bit(pointer)) break;
    }
    if (!access || access->size != n || access->opcode == OP_LEA || access->opcode == OP_PEA ||
        access->opcode == OP_MOVEM)
        return;
    AddrMode** slot = nullptr;
    for (AddrMode** s : {&access->src, &access->dst}) {
        if (!(value_regs(*s) & areg_bit(pointer))) continue;
        if (slot || (*s)->kind != AM_IND) return;
        slot = s;
    }
    if (!slot || (regs_changed(access) & areg_bit(pointer))) return;
    AddrMode* op = copy_operand(*slot);
    op->kind = AM_POSTINC;
    *slot = op;
    unlink_instruction(step);
}

// Whether every step by a register finds a dead temporary to scale it.
bool steps_have_temps(const std::vector<Step>& steps) {
    for (const Step& s : steps)
        if (s.reg >= 0 && dead_temp(s.at, s.reg) < 0) return false;
    return true;
}

// Entries the steps of one pointer add to a pass over the loop.
int step_cost(const std::vector<Step>& steps, int shift) {
    int cost = 0;
    for (const Step& s : steps) cost += s.reg >= 0 && shift > 0 ? 3 : 1;
    return cost;
}

// Whether a group saves more in a pass than its steps cost; without steps,
// at least what setting the pointer costs (the loop may run once).
bool worth_pointer(const Group& g, const std::vector<Step>& steps) {
    if (steps.empty()) return g.saving >= 2 + g.shift + (g.extra >= 0);
    return g.saving > step_cost(steps, g.shift);
}

// The groups worth a pointer, each with one taken; the most saving first.
std::vector<Group*> choose_groups(const LoopRange& loop, std::vector<Group>& groups,
                                  const std::vector<Step>& steps) {
    std::vector<Group*> chosen;
    RegSet taken = 0;
    for (;;) {
        Group* best = nullptr;
        for (Group& g : groups)
            if (g.pointer < 0 && worth_pointer(g, steps) && (!best || g.saving > best->saving))
                best = &g;
        if (!best) break;
        int reg = take_loop_areg(loop, taken);
        if (reg < 0) break;
        best->pointer = reg;
        taken |= 1u << reg;
        chosen.push_back(best);
    }
    return chosen;
}

// One index register of the loop: its groups, pointers, steps and accesses.
// Returns the pointers taken.
RegSet reduce_index(const LoopRange& loop, int index, RegSet invariant) {
    std::vector<Step> steps;
    if (!find_steps(loop, index, invariant, steps) || !steps_have_temps(steps)) return 0;
    std::vector<Group> groups = find_groups(loop, index, invariant);
    if (groups.empty()) return 0;
    std::vector<Group*> chosen = choose_groups(loop, groups, steps);
    if (chosen.empty()) return 0;
    // The loop changes from here on.
    inner_known = false;
    RegSet pointers = 0;
    for (Group* g : chosen) pointers |= 1u << g->pointer;
    std::vector<ScaledStep> scaled = scale_step_regs(loop, steps, chosen, &pointers);
    std::vector<Instruction*> constant_steps;
    step_pointers(steps, chosen, scaled, constant_steps);
    std::vector<Instruction*> copies;
    set_pointers(loop, chosen, scaled, index);
    for (Group* g : chosen)
        for (const Access& a : g->accesses) rewrite_access(a, *g, index, copies);
    for (Instruction* copy : copies) {
        int32_t disp = copy->opcode == OP_LEA && copy->src->kind == AM_DISP ? node_value(copy->src->expr) : 0;
        fold_copy(copy, 8 + copy->src->reg, disp);
    }
    for (Instruction* step : constant_steps) merge_postincrement(step);
    return pointers;
}

}  // namespace

namespace {

// The data registers an access of the loop may be indexed by: an access
// starts with `move.l dS,dT`, dS the index or, with `add.l dI,dT` after
// it, dI. An index outside them has no access to take up.
RegSet index_candidates(const LoopRange& loop) {
    RegSet regs = 0;
    for (Instruction* in = loop.head;; in = in->next) {
        if (is_long(in, OP_MOVE) && in->src && in->src->kind == AM_DREG) {
            regs |= dreg_bit(in->src->reg);
            const Instruction* p = in->next;
            if (is_long(p, OP_ADD) && p->src && p->src->kind == AM_DREG) regs |= dreg_bit(p->src->reg);
        }
        if (in == loop.back) break;
    }
    return regs;
}

}  // namespace

void reduce_loop_accesses(const LoopRange& loop) {
    bool calls = false;
    RegSet invariant = ALL_REGS & ~loop_changes(loop, &calls) & ~areg_bit(7);
    inner_known = false;
    RegSet candidates = index_candidates(loop);
    for (int index = 0; index < 8; index++) {
        if (!(candidates & dreg_bit(index))) continue;
        RegSet taken = reduce_index(loop, index, invariant);
        invariant &= ~taken;
        // The loop has changed: its accesses are found anew.
        if (taken) candidates = index_candidates(loop);
    }
}
