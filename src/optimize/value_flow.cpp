// The walk of the facts over the function: each label starts with what
// all the ways into it agree on (the entry before it when that falls
// through, and every branch to it); the walk is repeated until no label's
// state changes. A label named anywhere but in a branch of the function
// (data, a switch table, an address taken) starts with nothing known.
#include <vector>
#include "optimize/values.h"

bool value_frame_private = false;

namespace {

// States kept from function to function: only their headers are set anew.
struct StateTable {
    std::vector<ValueState> states;
    void reset(int count) {
        if (static_cast<int>(states.size()) < count) states.resize(count);
        for (int i = 0; i < count; i++) {
            states[i].reached = false;
            clear_values(states[i]);
        }
    }
    void ensure(int count) {
        if (static_cast<int>(states.size()) < count) states.resize(count);
    }
    ValueState& operator[](int i) { return states[i]; }
};

struct LabelStates {
    // The label entries in list order, their slots; a slot is found from
    // the entry's label number (its dense index) and the entry itself.
    std::vector<Instruction*> at;
    std::vector<const Instruction*> place_of_index;
    std::vector<int> slot_of_index;
    std::vector<int> indexes_set;  // cleared when the next function comes
    std::vector<std::pair<const Instruction*, int>> extra;  // beyond the tables
    std::vector<char> unknown;
    StateTable entry;     // the state on entry, as last walked
    StateTable branched;  // what the branches to it agree on
    std::vector<int> passed;           // the last walk that passed it
    // What the walk from each label to the next one left, from the entry
    // state in `entry` (and from the function's entry for the code before
    // the first label): a walk that comes to a label with that same state
    // again takes it over (its branches add nothing new to their labels).
    StateTable exit;
    std::vector<char> exit_known;
    ValueState head_exit;
    bool head_known = false;
    // No branch goes back: the rewriting walk meets the ways into each
    // label itself, as it comes to them, and no analysis walk is needed.
    bool one_walk = false;
    // The rewriting walk's own record of the flags on the ways into a
    // label it has not reached yet: an entry it dropped because a later
    // one set the flags again no longer sets them, so the flags the
    // analysis found there may be gone.
    std::vector<char> forward_seen;
    std::vector<FlagsFact> forward_flags;
    // The number of entries, the place of each label among them, and
    // (written by the analysis's walks) every entry by its place and the
    // state before it as the analysis last walked it: the rewriting walk
    // takes these over while it walks from the same states over the same
    // entries (`stored` false for a function walked once).
    int entries = 0;
    std::vector<int> position;
    std::vector<int> branch_slot;  // by place: the slot a branch goes to
    // The branches, returns and jumps in list order, the compares and
    // tests, and the labels put in by the rewriting walk (for the cleanup
    // after it).
    std::vector<Instruction*> exits;
    std::vector<Instruction*> tests;
    std::vector<Instruction*> new_labels;
    // While the list is numbered: the labels operands name, and each
    // branch with its place and the labels before it.
    std::vector<int> named;
    struct Branch {
        Instruction* entry;
        int place;
        int passed;
    };
    std::vector<Branch> branches;
    std::vector<const Instruction*> order;
    StateTable before;
    bool keeps_states = false;  // the function is small enough to keep them
    bool stored = false;
};

// The longest function whose states are kept (a state is some 400 bytes).
constexpr int MAX_KEPT_STATES = 4096;

LabelStates labels;

int slot_of(const Instruction* place) {
    if (!place) return -1;
    int i = place->opcode == OP_LABEL ? label_index(static_cast<int>(place->label)) : -1;
    if (i >= 0 && i < static_cast<int>(labels.place_of_index.size()) && labels.place_of_index[i] == place)
        return labels.slot_of_index[i];
    for (const auto& [entry, slot] : labels.extra)
        if (entry == place) return slot;
    return -1;
}

void number_label(Instruction* e, int slot) {
    labels.at.push_back(e);
    int i = label_index(static_cast<int>(e->label));
    if (i < 0 || labels.place_of_index[i]) {
        labels.extra.push_back({e, slot});
        return;
    }
    labels.place_of_index[i] = e;
    labels.slot_of_index[i] = slot;
    labels.indexes_set.push_back(i);
}

void mark_unknown(int label) {
    int slot = slot_of(label_entry(label));
    if (slot >= 0) labels.unknown[slot] = true;
}

void mark_expr_labels(const ExprNode* node) {
    if (!node) return;
    switch (node->kind) {
    case EX_LABEL_ADDRESS: labels.named.push_back(node_value(node)); break;
    case EX_ADD: case EX_SUB:
        mark_expr_labels(node->left);
        mark_expr_labels(node->right);
        break;
    case EX_NEG: mark_expr_labels(node->left); break;
    default: break;
    }
}

void mark_operand_labels(const AddrMode* op) {
    switch (op->kind) {
    case AM_DISP: case AM_INDEX_D: case AM_INDEX_A: case AM_PCREL: case AM_ABS: case AM_IMM: {
        // A constant or a name names no label (the most operands).
        const ExprNode* e = op->expr;
        if (e && e->kind != EX_CONSTANT && e->kind != EX_NAME_ADDRESS) mark_expr_labels(e);
        break;
    }
    default: break;
    }
}

// The slot of the label a branch goes to; -1 when it leaves the
// function's labels.
int target_slot(const Instruction* branch) { return slot_of(label_entry(branch_target(branch))); }

// Marks the labels an operand of `e` names, and sees whether it uses a6
// other than as the base of a d(a6) or (a6) operand outside lea and pea
// (link and unlk aside): then the frame is no longer private.
inline void look_at_operand(const Instruction* e, const AddrMode* op, bool* frame_private) {
    if (!op) return;
    bool a6 = false;
    switch (op->kind) {
    case AM_AREG: case AM_POSTINC: case AM_PREDEC: a6 = op->reg == 6; break;
    case AM_IND: a6 = op->reg == 6 && (e->opcode == OP_LEA || e->opcode == OP_PEA); break;
    case AM_DISP:
        a6 = op->reg == 6 && (e->opcode == OP_LEA || e->opcode == OP_PEA);
        mark_operand_labels(op);
        break;
    case AM_INDEX_D:
        a6 = op->reg == 6;
        mark_operand_labels(op);
        break;
    case AM_INDEX_A:
        a6 = op->reg == 6 || op->index_reg == 6;
        mark_operand_labels(op);
        break;
    case AM_PCREL: case AM_ABS: case AM_IMM: mark_operand_labels(op); break;
    default: break;
    }
    if (a6 && e->opcode != OP_LINK && e->opcode != OP_UNLK) *frame_private = false;
}

// Numbers the labels, marks those named by anything but a branch and
// sees whether a branch goes back (and whether the frame stays
// private). False when a branch names no label.
// Not inlined into the walk that calls it once per function: there its
// loops were the slower.
[[gnu::noinline]] bool collect_labels() {
    for (int i : labels.indexes_set) labels.place_of_index[i] = nullptr;
    labels.indexes_set.clear();
    labels.extra.clear();
    labels.at.clear();
    labels.exits.clear();
    labels.tests.clear();
    labels.new_labels.clear();
    if (static_cast<int>(labels.place_of_index.size()) < label_index_count()) {
        labels.place_of_index.resize(label_index_count(), nullptr);
        labels.slot_of_index.resize(label_index_count(), -1);
    }
    int count = 0;
    labels.position.clear();
    labels.named.clear();
    labels.branches.clear();
    int entries = 0;
    bool frame_private = true;
    // One walk numbers the labels and notes what the labels' slots are
    // needed for once all are numbered.
    for (Instruction* e = instruction_list.head; e; e = e->next, entries++) {
        switch (e->opcode) {
        case OP_LABEL:
            number_label(e, count++);
            labels.position.push_back(entries);
            continue;
        case OP_RTS: case OP_JMP: labels.exits.push_back(e); break;
        case OP_CMP: case OP_CMPI: case OP_TST: labels.tests.push_back(e); break;
        case OP_BRA: case OP_BEQ: case OP_BNE: case OP_BLT: case OP_BLE: case OP_BGT: case OP_BGE:
        case OP_BHI: case OP_BHS: case OP_BLO: case OP_BLS:
            if (branch_target(e) < 0) return false;
            labels.exits.push_back(e);
            labels.branches.push_back({e, entries, count});
            continue;
        default: break;
        }
        look_at_operand(e, e->src, &frame_private);
        look_at_operand(e, e->dst, &frame_private);
    }
    labels.stored = false;
    labels.unknown.assign(count, false);
    labels.forward_seen.assign(count, 0);
    labels.forward_flags.assign(count, FlagsFact{});
    for (int label : labels.named) mark_unknown(label);
    labels.one_walk = true;
    if (static_cast<int>(labels.branch_slot.size()) < entries) labels.branch_slot.resize(entries);
    for (const LabelStates::Branch& branch : labels.branches) {
        int target = target_slot(branch.entry);
        labels.branch_slot[branch.place] = target;
        if (target < branch.passed) labels.one_walk = false;
    }
    value_frame_private = frame_private;
    labels.entries = entries;
    labels.keeps_states = entries <= MAX_KEPT_STATES;
    if (!labels.one_walk) {
        if (labels.keeps_states) {
            // One state more: the one after the last entry.
            labels.before.ensure(entries + 1);
            if (static_cast<int>(labels.order.size()) < entries) labels.order.resize(entries);
        }
        labels.entry.reset(count);
        labels.exit.ensure(count);
        labels.exit_known.assign(count, false);
        labels.head_known = false;
    }
    labels.branched.reset(count);
    labels.passed.assign(count, -1);
    return true;
}

bool same_facts(const Fact& a, const Fact& b) {
    return a.place == b.place && a.value == b.value && a.deps == b.deps && a.reg == b.reg &&
           a.kind == b.kind && a.size == b.size && a.source == b.source && a.shift == b.shift;
}

// The same state, fact for fact in the same order.
bool same_state(const ValueState& a, const ValueState& b) {
    if (a.reached != b.reached || a.count != b.count || a.flags.kind != b.flags.kind ||
        a.flags.bits != b.flags.bits || a.flags.reg != b.flags.reg || a.flags.size != b.flags.size)
        return false;
    for (int i = 0; i < a.count; i++)
        if (!same_facts(a.facts[i], b.facts[i])) return false;
    return true;
}

// The walk has come to the end of the code after label `slot` (-1: the
// code before the first label) with `cur`.
void keep_exit(int slot, const ValueState& cur) {
    if (slot < 0) {
        copy_values(labels.head_exit, cur);
        labels.head_known = true;
        return;
    }
    copy_values(labels.exit[slot], cur);
    labels.exit_known[slot] = true;
}

// Whether a later branch to a label the walk had passed brings fewer
// facts than the label was entered with: only then does the next walk
// enter it otherwise (the facts it drops, in the same order, are those it
// dropped already), and only then is one needed.
bool entry_would_change(int slot) {
    static ValueState entry;
    copy_values(entry, labels.entry[slot]);
    return value_meet(entry, labels.branched[slot]);
}

// One walk over the list; true when the state of a label it has passed
// changed so that the next walk enters it otherwise (a label after the
// branch takes the change in the same walk). The code after a label the
// walk enters as before is not walked again.
bool walk_once(int walk) {
    static std::vector<int> met_behind;  // passed labels a branch changed
    met_behind.clear();
    static ValueState cur;
    entry_values(cur);
    int count = static_cast<int>(labels.at.size());
    int slot = -1;  // the label last passed
    bool walking = !labels.head_known;
    Instruction* e = instruction_list.head;
    int at = 0;  // the place of `e` in the list
    if (!walking) {
        copy_values(cur, labels.head_exit);
        e = count ? labels.at[0] : nullptr;
        at = count ? labels.position[0] : 0;
    }
    while (e) {
        if (labels.keeps_states) {
            labels.order[at] = e;
            copy_values(labels.before[at], cur);
        }
        int place = at++;
        if (e->opcode == OP_LABEL) {
            if (walking) keep_exit(slot, cur);
            slot++;
            if (labels.unknown[slot]) {
                entry_values(cur);
            } else {
                value_meet(cur, labels.branched[slot]);
            }
            labels.passed[slot] = walk;
            walking = !labels.exit_known[slot] || !same_state(labels.entry[slot], cur);
            if (!walking) {
                copy_values(cur, labels.exit[slot]);
                e = slot + 1 < count ? labels.at[slot + 1] : nullptr;
                if (e) at = labels.position[slot + 1];
                continue;
            }
            copy_values(labels.entry[slot], cur);
        } else if (is_branch(e->opcode)) {
            int target = labels.branch_slot[place];
            if (cur.reached && target >= 0 && !labels.unknown[target] &&
                value_meet(labels.branched[target], cur) && labels.passed[target] == walk)
                met_behind.push_back(target);
            if (e->opcode == OP_BRA) {
                cur.reached = false;
                clear_values(cur);
            }
        } else {
            value_transfer(cur, e);
        }
        e = e->next;
    }
    if (walking) keep_exit(slot, cur);
    if (labels.keeps_states) copy_values(labels.before[labels.entries], cur);
    for (int target : met_behind)
        if (entry_would_change(target)) return true;
    return false;
}

}  // namespace

bool analyze_values() {
    if (!collect_labels()) return false;
    if (labels.one_walk) return true;
    for (int round = 0; round < 40; round++)
        if (!walk_once(round)) {
            labels.stored = labels.keeps_states;
            return true;
        }
    return false;
}

namespace {

// The place of the entry after the label in `slot` when `cur` is the
// state the analysis had there, else -1.
int analyzed_place(int slot, const Instruction* label, const ValueState& cur) {
    if (!labels.stored || !label->next || slot < 0) return -1;
    int at = labels.position[slot] + 1;
    if (at >= labels.entries || labels.order[at] != label->next ||
        !same_state(cur, labels.before[at]))
        return -1;
    return at;
}

}  // namespace

int analyzed_start() { return labels.stored ? 0 : -1; }

const ValueState* analyzed_state(int place, const Instruction* e) {
    if (place < 0 || place > labels.entries) return nullptr;
    if (e && (place == labels.entries || labels.order[place] != e)) return nullptr;
    return &labels.before[place];
}

namespace {

bool flags_agree(const FlagsFact& a, const FlagsFact& b) {
    return (a.kind == FLAGS_UNKNOWN && b.kind == FLAGS_UNKNOWN) || flags_equal(a, b);
}

// A way into the label in `slot` walked by the rewriting walk before it
// reaches the label (a way back comes after it and was known as it is).
void note_forward_flags(int slot, const FlagsFact& flags) {
    if (!labels.forward_seen[slot]) {
        labels.forward_seen[slot] = 1;
        labels.forward_flags[slot] = flags;
    } else if (!flags_agree(labels.forward_flags[slot], flags)) {
        labels.forward_flags[slot] = FlagsFact{};
    }
}

}  // namespace

int enter_label(ValueState& cur, const Instruction* label) {
    int slot = slot_of(label);
    if (slot < 0 || labels.unknown[slot]) {
        entry_values(cur);
    } else if (labels.one_walk) {
        value_meet(cur, labels.branched[slot]);
    } else {
        if (cur.reached) note_forward_flags(slot, cur.flags);
        copy_values(cur, labels.entry[slot]);
        if (labels.forward_seen[slot] && !flags_agree(cur.flags, labels.forward_flags[slot]))
            cur.flags = FlagsFact{};
        labels.forward_seen[slot] = 2;  // reached: later ways go back
    }
    return analyzed_place(slot, label, cur);
}

void leave_by_branch(const ValueState& cur, const Instruction* branch, int place) {
    int slot = place >= 0 ? labels.branch_slot[place] : target_slot(branch);
    if (!cur.reached || slot < 0 || labels.unknown[slot]) return;
    if (labels.one_walk) value_meet(labels.branched[slot], cur);
    else if (labels.forward_seen[slot] != 2) note_forward_flags(slot, cur.flags);
}

void add_branch_way(const ValueState& cur, const Instruction* branch) {
    int slot = target_slot(branch);
    if (!cur.reached || slot < 0 || labels.unknown[slot]) return;
    value_meet(labels.one_walk ? labels.branched[slot] : labels.entry[slot], cur);
    if (!labels.one_walk && labels.forward_seen[slot] != 2) note_forward_flags(slot, cur.flags);
}

void note_new_label(Instruction* label) { labels.new_labels.push_back(label); }

const std::vector<Instruction*>& walked_labels(int which) {
    return which == 0 ? labels.at : labels.new_labels;
}

const std::vector<Instruction*>& walked_exits() { return labels.exits; }

const std::vector<Instruction*>& walked_tests() { return labels.tests; }
