// The walk of the facts over the function: each label starts with what
// all the ways into it agree on (the entry before it when that falls
// through, and every branch to it); the walk is repeated until no label's
// state changes. A label named anywhere but in a branch of the function
// (data, a switch table, an address taken) starts with nothing known.
#include <unordered_map>
#include <vector>
#include "optimize/values.h"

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
    ValueState& operator[](int i) { return states[i]; }
};

struct LabelStates {
    std::unordered_map<const Instruction*, int> slot;
    std::vector<bool> unknown;
    StateTable entry;     // the state on entry, as last walked
    StateTable branched;  // what the branches to it agree on
    std::vector<int> passed;           // the last walk that passed it
    // No branch goes back: the rewriting walk meets the ways into each
    // label itself, as it comes to them, and no analysis walk is needed.
    bool one_walk = false;
    // The rewriting walk's own record of the flags on the ways into a
    // label it has not reached yet: an entry it dropped because a later
    // one set the flags again no longer sets them, so the flags the
    // analysis found there may be gone.
    std::vector<char> forward_seen;
    std::vector<FlagsFact> forward_flags;
};

LabelStates labels;

void mark_unknown(int label) {
    const Instruction* place = label_entry(label);
    auto found = place ? labels.slot.find(place) : labels.slot.end();
    if (found != labels.slot.end()) labels.unknown[found->second] = true;
}

void mark_expr_labels(const ExprNode* node) {
    if (!node) return;
    switch (node->kind) {
    case EX_LABEL_ADDRESS: mark_unknown(node_value(node)); break;
    case EX_ADD: case EX_SUB:
        mark_expr_labels(node->left);
        mark_expr_labels(node->right);
        break;
    case EX_NEG: mark_expr_labels(node->left); break;
    default: break;
    }
}

void mark_operand_labels(const AddrMode* op) {
    if (!op) return;
    switch (op->kind) {
    case AM_DISP: case AM_INDEX_D: case AM_INDEX_A: case AM_PCREL: case AM_ABS: case AM_IMM:
        mark_expr_labels(op->expr);
        break;
    default: break;
    }
}

// The slot of the label a branch goes to; -1 when it leaves the
// function's labels.
int target_slot(const Instruction* branch) {
    const Instruction* place = label_entry(branch_target(branch));
    if (!place) return -1;
    auto found = labels.slot.find(place);
    return found == labels.slot.end() ? -1 : found->second;
}

// Numbers the labels, marks those named by anything but a branch and
// sees whether a branch goes back. False when a branch names no label.
bool collect_labels() {
    labels.slot.clear();
    int count = 0;
    for (Instruction* e = instruction_list.head; e; e = e->next)
        if (e->opcode == OP_LABEL) labels.slot[e] = count++;
    labels.unknown.assign(count, false);
    labels.forward_seen.assign(count, 0);
    labels.forward_flags.assign(count, FlagsFact{});
    labels.one_walk = true;
    int passed = 0;
    for (Instruction* e = instruction_list.head; e; e = e->next) {
        if (e->opcode == OP_LABEL) {
            passed++;
            continue;
        }
        if (is_branch(e->opcode)) {
            if (branch_target(e) < 0) return false;
            if (target_slot(e) < passed) labels.one_walk = false;
            continue;
        }
        mark_operand_labels(e->src);
        mark_operand_labels(e->dst);
    }
    if (!labels.one_walk) labels.entry.reset(count);
    labels.branched.reset(count);
    labels.passed.assign(count, -1);
    return true;
}

// Whether a6 is used only as the base of d(a6) and (a6) operands outside
// lea and pea (and by link and unlk).
bool frame_stays_private() {
    for (Instruction* e = instruction_list.head; e; e = e->next) {
        if (e->opcode == OP_LINK || e->opcode == OP_UNLK || e->opcode == OP_LABEL) continue;
        for (const AddrMode* op : {e->src, e->dst}) {
            if (!op || op->kind == AM_MASK || op->kind == AM_PCREL) continue;
            if (!(value_regs(op) & areg_bit(6))) continue;
            if (op->kind != AM_IND && op->kind != AM_DISP) return false;
            if (e->opcode == OP_LEA || e->opcode == OP_PEA) return false;
        }
    }
    return true;
}

// One walk over the list; true when the state of a label it has passed
// changed (a label after the branch takes the change in the same walk).
bool walk_once(int walk) {
    bool changed = false;
    static ValueState cur;
    entry_values(cur);
    for (Instruction* e = instruction_list.head; e; e = e->next) {
        if (e->opcode == OP_LABEL) {
            int slot = labels.slot[e];
            if (labels.unknown[slot]) {
                entry_values(cur);
            } else {
                value_meet(cur, labels.branched[slot]);
            }
            copy_values(labels.entry[slot], cur);
            labels.passed[slot] = walk;
            continue;
        }
        if (is_branch(e->opcode)) {
            int slot = target_slot(e);
            if (cur.reached && slot >= 0 && !labels.unknown[slot] &&
                value_meet(labels.branched[slot], cur) && labels.passed[slot] == walk)
                changed = true;
            if (e->opcode == OP_BRA) {
                cur.reached = false;
                clear_values(cur);
            }
            continue;
        }
        value_transfer(cur, e);
    }
    return changed;
}

}  // namespace

bool value_frame_private = false;

bool analyze_values() {
    if (!collect_labels()) return false;
    value_frame_private = frame_stays_private();
    if (labels.one_walk) return true;
    for (int round = 0; round < 40; round++)
        if (!walk_once(round)) return true;
    return false;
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

void enter_label(ValueState& cur, const Instruction* label) {
    auto found = labels.slot.find(label);
    if (found == labels.slot.end() || labels.unknown[found->second]) {
        entry_values(cur);
        return;
    }
    int slot = found->second;
    if (labels.one_walk) {
        value_meet(cur, labels.branched[slot]);
        return;
    }
    if (cur.reached) note_forward_flags(slot, cur.flags);
    copy_values(cur, labels.entry[slot]);
    if (labels.forward_seen[slot] && !flags_agree(cur.flags, labels.forward_flags[slot]))
        cur.flags = FlagsFact{};
    labels.forward_seen[slot] = 2;  // reached: later ways go back
}

void leave_by_branch(const ValueState& cur, const Instruction* branch) {
    int slot = target_slot(branch);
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
