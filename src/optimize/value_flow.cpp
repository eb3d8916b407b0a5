// The walk of the facts over the function: each label starts with what
// all the ways into it agree on (the entry before it when that falls
// through, and every branch to it); the walk is repeated until no label's
// state changes. A label named anywhere but in a branch of the function
// (data, a switch table, an address taken) starts with nothing known.
#include <unordered_map>
#include <vector>
#include "optimize/values.h"

namespace {

struct LabelStates {
    std::unordered_map<const Instruction*, int> slot;
    std::vector<bool> unknown;
    std::vector<ValueState> entry;     // the state on entry, as last walked
    std::vector<ValueState> branched;  // what the branches to it agree on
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

// Numbers the labels and marks those named by anything but a branch.
// False when a branch names no label.
bool collect_labels() {
    labels.slot.clear();
    int count = 0;
    for (Instruction* e = instruction_list.head; e; e = e->next)
        if (e->opcode == OP_LABEL) labels.slot[e] = count++;
    labels.unknown.assign(count, false);
    for (Instruction* e = instruction_list.head; e; e = e->next) {
        if (e->opcode == OP_LABEL) continue;
        if (is_branch(e->opcode)) {
            if (branch_target(e) < 0) return false;
            continue;
        }
        mark_operand_labels(e->src);
        mark_operand_labels(e->dst);
    }
    ValueState none;
    none.reached = false;
    clear_values(none);
    labels.entry.assign(count, none);
    labels.branched.assign(count, none);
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

// One walk over the list; true when a label's state changed.
bool walk_once() {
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
            labels.entry[slot] = cur;
            continue;
        }
        if (is_branch(e->opcode)) {
            int slot = target_slot(e);
            if (cur.reached && slot >= 0 && !labels.unknown[slot])
                changed |= value_meet(labels.branched[slot], cur);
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
    for (int round = 0; round < 40; round++)
        if (!walk_once()) return true;
    return false;
}

const ValueState* label_values(const Instruction* label) {
    auto found = labels.slot.find(label);
    return found == labels.slot.end() ? nullptr : &labels.entry[found->second];
}
