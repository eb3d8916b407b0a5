// The -O uses of what the registers and flags hold across the function's
// branches: a load or an element scaling that recomputes what a register
// holds already goes, a test that sets the flags as they are goes, and a
// conditional branch decided by known values becomes a `bra` or goes;
// code that no way reaches goes.
#include "optimize/values.h"

namespace {

enum Outcome { KEPT = 0, REMOVED = 1, CHANGED = 2 };

bool steps_register(const Instruction* in) {
    for (const AddrMode* op : {in->src, in->dst})
        if (op && (op->kind == AM_POSTINC || op->kind == AM_PREDEC)) return true;
    return false;
}

// Whether the flags as `in` leaves them are never read: every way on from
// it sets all four before a conditional branch or anything unknown.
// Labels are passed (the flags do not depend on the way in), a `bra` is
// followed; a long walk counts as a read.
bool flags_dead_after(const Instruction* in) {
    const Instruction* p = in->next;
    for (int budget = 64; p && budget > 0; budget--) {
        if (p->opcode == OP_BRA) {
            p = label_entry(branch_target(p));
            continue;
        }
        if (is_conditional_branch(p->opcode)) return false;
        int action = flags_action(p);
        if (action == 1) return true;
        if (action < 0) return false;
        p = p->next;
    }
    return false;
}

// Whether an entry that changes nothing else may go as far as the flags
// are concerned: they are not read, or they already are what it sets.
bool flags_allow_drop(const Instruction* in, const ValueState& s) {
    if (flags_dead_after(in)) return true;
    FlagsFact set = effective_flags(s, flags_set_by(s, in));
    return flags_equal(set, effective_flags(s, s.flags));
}

// `move.s X,R` when R holds what X reads already (across labels whose
// every way in agrees): the load goes. For a data register only when the
// flags it sets are not read or are already set so.
bool drop_held_load(Instruction* in, const ValueState& s) {
    if (in->opcode != OP_MOVE && in->opcode != OP_MOVEQ) return false;
    int reg = reg_number(in->dst);
    int size = in->opcode == OP_MOVEQ ? SZ_LONG : in->size;
    if (reg < 0) return false;
    // R holds what X reads only by a fact of R, or of a register X names
    // (or X is R itself).
    int source = reg_number(in->src);
    if (!(s.held & (1u << reg)) && source != reg && (source < 0 || !(s.held & (1u << source))))
        return false;
    if (steps_register(in) || !value_held(s, reg, in->src, size)) return false;
    if (reg < 8 && !flags_allow_drop(in, s)) return false;
    unlink_instruction(in);
    return true;
}

bool constant_shift(const AddrMode* op, int32_t* k) {
    return constant_immediate(op, k) && *k >= 1 && *k <= 31;
}

// `move.l rS,R; asl.l #k,R` (the scaling of an element index), with or
// without the shift and with `add.l rP,R` after it (the element's
// address), when R holds that value already: the entries go; when
// another register holds it, `move.l that,R` replaces them. Only when the
// flags of the last are not read (the moves and adds of an address
// register set none).
int redo_scaling(Instruction* in, const ValueState& s, Instruction** next) {
    if (in->opcode != OP_MOVE || in->size != SZ_LONG) return KEPT;
    int source = reg_number(in->src);
    int reg = reg_number(in->dst);
    if (source < 0 || reg < 0 || source == reg) return KEPT;
    Instruction* last = in;
    int32_t k = 0;
    Instruction* shift = in->next;
    if (reg < 8 && shift && shift->opcode == OP_ASL && shift->size == SZ_LONG &&
        reg_number(shift->dst) == reg && constant_shift(shift->src, &k))
        last = shift;
    Instruction* add = last->next;
    int addend = -1;
    if (add && add->opcode == OP_ADD && add->size == SZ_LONG && reg_number(add->dst) == reg &&
        reg_number(add->src) >= 0 && reg_number(add->src) != reg) {
        addend = reg_number(add->src);
        last = add;
    }
    if (last == in) return KEPT;
    bool held = holds_scaled(s, reg, source, k, addend);
    int other = held ? -1 : register_with_scaled(s, reg, source, k, addend);
    if (!held && other < 0 && addend >= 0 && last->prev != in) {
        // Only the scaling is held: the add stays.
        last = last->prev;
        addend = -1;
        held = holds_scaled(s, reg, source, k, addend);
        other = held ? -1 : register_with_scaled(s, reg, source, k, addend);
    }
    if (!held && other < 0) return KEPT;
    if (reg < 8 && !flags_dead_after(last)) return KEPT;
    *next = last->next;
    while (in->next != *next) unlink_instruction(in->next);
    if (held) {
        unlink_instruction(in);
        return REMOVED;
    }
    in->src = reg_operand(other);
    return CHANGED;
}

// A compare or test that sets the flags as they are already goes.
bool drop_same_test(Instruction* in, const ValueState& s) {
    if (in->opcode != OP_TST && in->opcode != OP_CMP && in->opcode != OP_CMPI) return false;
    // Unknown flags are never equal to any.
    if (s.flags.kind == FLAGS_UNKNOWN || steps_register(in)) return false;
    FlagsFact set = effective_flags(s, flags_set_by(s, in));
    if (!flags_equal(set, effective_flags(s, s.flags))) return false;
    unlink_instruction(in);
    return true;
}

// Whether the branch `opcode` is taken with the flags `bits`.
bool condition_holds(int opcode, int bits) {
    bool n = bits & FLAG_N, z = bits & FLAG_Z, v = bits & FLAG_V, c = bits & FLAG_C;
    switch (opcode) {
    case OP_BEQ: return z;
    case OP_BNE: return !z;
    case OP_BLT: return n != v;
    case OP_BGE: return n == v;
    case OP_BLE: return z || n != v;
    case OP_BGT: return !z && n == v;
    case OP_BHI: return !c && !z;
    case OP_BLS: return c || z;
    case OP_BHS: return !c;
    case OP_BLO: return c;
    default: return false;
    }
}

// A conditional branch whose flags are known: taken always, it becomes
// `bra` and the code after it up to the next label goes; never taken, it
// goes itself.
int decide_branch(Instruction* in, const ValueState& s, Instruction** next) {
    FlagsFact flags = effective_flags(s, s.flags);
    if (flags.kind != FLAGS_KNOWN || !is_conditional_branch(in->opcode)) return KEPT;
    note_decided_flags(in);
    if (!condition_holds(in->opcode, flags.bits)) {
        unlink_instruction(in);
        return REMOVED;
    }
    in->opcode = OP_BRA;
    Instruction* e = in->next;
    while (e && e->opcode != OP_LABEL) {
        Instruction* after = e->next;
        unlink_instruction(e);
        e = after;
    }
    *next = e;
    return CHANGED;
}

bool is_plain_test(const Instruction* in) {
    return (in->opcode == OP_TST || in->opcode == OP_CMP || in->opcode == OP_CMPI) &&
           !steps_register(in);
}

// Whether the flags on arrival at `p` are never read (as after the entry
// before it).
bool flags_dead_at(Instruction* p) { return p && p->prev && flags_dead_after(p->prev); }

// Where a branch taken with the state `s` goes on to when tests after its
// label are decided by what `s` holds: the entry after the last decided
// branch on that way (a label it went to, or the entry it fell through
// to), or null. Only labels, tests and branches are passed (they change
// no register); the walk is short.
Instruction* thread_end(const Instruction* branch, const ValueState& s) {
    // The registers keep what they hold in `s` on the way: only the flags
    // change.
    FlagsFact way = s.flags;
    Instruction* p = label_entry(branch_target(branch));
    Instruction* resume = nullptr;
    for (int steps = 0; p && steps < 16; steps++) {
        if (p->opcode == OP_LABEL) {
            p = p->next;
        } else if (p->opcode == OP_BRA) {
            p = label_entry(branch_target(p));
        } else if (is_plain_test(p)) {
            way = flags_set_by(s, p);
            p = p->next;
        } else if (is_conditional_branch(p->opcode)) {
            FlagsFact flags = effective_flags(s, way);
            if (flags.kind != FLAGS_KNOWN) break;
            p = condition_holds(p->opcode, flags.bits) ? label_entry(branch_target(p)) : p->next;
            resume = p;
        } else {
            break;
        }
    }
    return resume;
}

// A branch whose way on is decided by the tests after its label (a
// counter known to be zero, tested again there) goes straight to where
// those tests lead. Only when the flags are not read there (the branch
// brings other flags than the tests it passes would have set).
bool thread_branch(Instruction* in, const ValueState& s) {
    Instruction* end = thread_end(in, s);
    if (!end || end == in || end == in->next) return false;
    int label = -1;
    if (end->opcode == OP_LABEL) label = static_cast<int>(end->label);
    else if (end->prev && end->prev->opcode == OP_LABEL) label = static_cast<int>(end->prev->label);
    if (label == branch_target(in) || !flags_dead_at(end->opcode == OP_LABEL ? end->next : end))
        return false;
    if (label < 0) {
        label = take_optimizer_label();
        if (label < 0) return false;
        Instruction* entry = new_label_entry(label);
        insert_before(end, entry);
        note_new_label(entry);
    }
    set_branch_target(in, label);
    return true;
}

// The bit of the index register of an indexed operand, or 0.
RegSet index_bit(const AddrMode* op) {
    if (!op) return 0;
    if (op->kind == AM_INDEX_D) return 1u << op->index_reg;
    if (op->kind == AM_INDEX_A) return 1u << (8 + op->index_reg);
    return 0;
}

// The bit of the register whose value fold_known_result figures from a
// constant it holds (the source of a negation, a not or a swap, else the
// destination), or 0 for memory.
RegSet figured_bit(const Instruction* in) {
    bool source = in->opcode == OP_NEG || in->opcode == OP_NOT || in->opcode == OP_SWAP;
    return register_bit(source ? in->src : in->dst);
}

// Whether a register source is read for a constant, a memory one for a
// stored constant or a register stored to it (read_known_constant).
inline bool may_read_constant(const Instruction* in, const ValueState& s) {
    const AddrMode* src = in->src;
    if (!src) return false;
    switch (in->opcode) {
    case OP_MULS: case OP_MULU: case OP_DIVS: case OP_DIVU: case OP_MOVE: case OP_ADD: case OP_SUB:
    case OP_AND: case OP_OR: case OP_CMP: break;
    default: return false;
    }
    if (src->kind == AM_DREG) return s.constants & (1u << src->reg);
    if (src->kind == AM_AREG) return s.constants & (1u << (8 + src->reg));
    // A stored constant, or a local slot a register was stored to.
    return (s.held & (1u << STORED_REG)) || (src->kind == AM_DISP && src->reg == 6);
}

// Whether a rule of rewrite_entry may fire at all, from the opcode and
// the registers the state has facts of: each rule looks for a fact of a
// register the entry names, or known flags, or a move into its own source.
inline bool may_rewrite(const Instruction* in, const ValueState& s) {
    switch (in->opcode) {
    case OP_MOVE: case OP_MOVEQ: {
        int reg = reg_number(in->dst);
        int source = reg_number(in->src);
        if (reg >= 0 && (source == reg || (s.held & ((1u << reg) | (source >= 0 ? 1u << source : 0)))))
            return true;
        // An element scaling held elsewhere (redo_scaling).
        if (in->opcode == OP_MOVE && in->size == SZ_LONG && reg >= 0 && source >= 0 && s.count &&
            in->next && (in->next->opcode == OP_ASL || in->next->opcode == OP_ADD))
            return true;
        break;
    }
    case OP_TST: case OP_CMP: case OP_CMPI:
        if (s.flags.kind != FLAGS_UNKNOWN) return true;
        break;
    case OP_JMP: case OP_JSR: case OP_DC: return false;
    default: break;
    }
    if (!s.count) return false;
    if (s.constants & (index_bit(in->src) | index_bit(in->dst))) return true;
    if (figured_result_opcode(in->opcode) && ((s.held & (1u << STORED_REG)) || (s.constants & figured_bit(in))))
        return true;
    return may_read_constant(in, s);
}

int rewrite_entry(Instruction* in, const ValueState& s, Instruction** next) {
    if (drop_held_load(in, s) || drop_same_test(in, s)) return REMOVED;
    // The rules below each look for a fact: with none, none of them fires.
    if (!s.count) return KEPT;
    if (in->opcode == OP_MOVE && in->size == SZ_LONG && reg_number(in->src) >= 0) {
        int outcome = redo_scaling(in, s, next);
        if (outcome != KEPT) return outcome;
    }
    bool changed = use_known_index(in, s);
    if (fold_known_result(in, s) || read_known_constant(in, s)) changed = true;
    return changed ? CHANGED : KEPT;
}

// Whether an entry is still in the list (one taken out keeps its links,
// but the entries around it no longer lead to it).
bool linked(const Instruction* e) { return e->prev ? e->prev->next == e : instruction_list.head == e; }

// A compare or test whose flags nothing reads goes (a decided branch
// leaves its compare so). The entries that go with it lie before it.
bool drop_unread_compares() {
    bool changed = false;
    for (Instruction* e : walked_tests()) {
        if (!linked(e) || (e->opcode != OP_CMP && e->opcode != OP_CMPI && e->opcode != OP_TST) ||
            steps_register(e) || !flags_dead_after(e))
            continue;
        Instruction* before = e->prev;
        int regs[2] = {reg_number(e->src), reg_number(e->dst)};
        unlink_instruction(e);
        for (int reg : regs)
            if (reg >= 0) drop_formers(before, reg);
        changed = true;
    }
    return changed;
}

// Code after a `bra`, a return or a jump up to the next label that is
// named goes: nothing falls into it and no branch goes there. Data stays.
// Labels no longer named go too (a decided branch leaves such code and
// labels behind; the block rules after this pass see whole blocks). The
// labels and the ways out are those the walk's lists hold: this pass puts
// in none, and the walk puts in only the labels it notes.
bool drop_unreached_code() {
    bool changed = false;
    for (int which = 0; which < 2; which++)
        for (Instruction* e : walked_labels(which))
            if (linked(e) && label_uses(static_cast<int>(e->label)) == 0) {
                unlink_instruction(e);
                changed = true;
            }
    for (Instruction* e : walked_exits()) {
        if (!linked(e) || (e->opcode != OP_BRA && e->opcode != OP_RTS && e->opcode != OP_JMP)) continue;
        while (e->next && e->next->opcode != OP_DC &&
               (e->next->opcode != OP_LABEL || label_uses(static_cast<int>(e->next->label)) == 0)) {
            unlink_instruction(e->next);
            changed = true;
        }
    }
    return changed;
}

}  // namespace

// The rewriting walk follows the analysis's states (`place` the entry's
// place among them) while nothing it meets differs from what the analysis
// walked; at the first change `cur` takes over from the state there.
void leave_analyzed(ValueState& cur, int* place, const ValueState* s) {
    if (*place < 0) return;
    copy_values(cur, *s);
    *place = -1;
}

bool propagate_values() {
    if (!analyze_values()) return false;
    bool changed = false;
    static ValueState cur;
    entry_values(cur);
    // The code before the first label too follows the analysis (which
    // started from the same state).
    int place = analyzed_start();
    for (Instruction* e = instruction_list.head; e;) {
        Instruction* next = e->next;
        const ValueState* kept = place >= 0 ? analyzed_state(place, e) : nullptr;
        if (place >= 0 && !kept) {
            // An entry the analysis did not see (a label a threaded branch
            // goes to, put before the entry at the place): the state before
            // it is the one there.
            leave_analyzed(cur, &place, analyzed_state(place, nullptr));
        }
        const ValueState& s = kept ? *kept : cur;
        if (e->opcode == OP_LABEL) {
            leave_analyzed(cur, &place, kept);
            place = enter_label(cur, e);
        } else if (!s.reached) {
            // No way reaches this entry: it goes, but for data (a table
            // read by the code before it).
            if (e->opcode != OP_DC) {
                leave_analyzed(cur, &place, kept);
                unlink_instruction(e);
                changed = true;
            } else if (place >= 0) {
                place++;
            }
        } else if (is_branch(e->opcode)) {
            int outcome = decide_branch(e, s, &next);
            if (outcome == KEPT && thread_branch(e, s)) {
                add_branch_way(s, e);
                outcome = CHANGED;
            } else if (outcome != REMOVED) {
                leave_by_branch(s, e, kept ? place : -1);
            }
            if (outcome == KEPT && place >= 0) {
                place++;
            } else {
                leave_analyzed(cur, &place, kept);
                if (outcome != KEPT) changed = true;
                if (outcome != REMOVED && e->opcode == OP_BRA) {
                    cur.reached = false;
                    clear_values(cur);
                }
            }
        } else {
            int outcome = may_rewrite(e, s) ? rewrite_entry(e, s, &next) : KEPT;
            if (outcome == KEPT && place >= 0) {
                place++;
            } else {
                leave_analyzed(cur, &place, kept);
                if (outcome != KEPT) changed = true;
                if (outcome != REMOVED) value_transfer(cur, e);
            }
        }
        e = next;
    }
    changed |= drop_unread_compares();
    return drop_unreached_code() || changed;
}
