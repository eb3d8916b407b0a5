// Functions without a frame pointer: when nothing in a function reads its
// frame below a6 (every local lives in a register, or it has none) and a6
// serves only as the base of the parameters, the `link` and each `unlk`
// go and the parameters are addressed off a7, at their displacement - 4 +
// the bytes the function has pushed at that point.
#include <unordered_map>
#include <vector>
#include "optimize/flow.h"
#include "optimize/rules.h"
#include "driver/pools.h"

namespace {

constexpr int UNKNOWN = -1;

// The walk over the function: the depth (bytes pushed since the entry)
// before each entry that the control flow reaches, and the entries to go
// on from.
struct StackWalk {
    std::unordered_map<const Instruction*, int> depth;
    std::vector<const Instruction*> pending;
    bool failed = false;
};

bool is_a7(const AddrMode* op) { return op && op->kind == AM_AREG && op->reg == 7; }

int label_of(const AddrMode* op) {
    if (!op || op->kind != AM_ABS || !op->expr || op->expr->kind != EX_LABEL_ADDRESS) return -1;
    return node_value(op->expr);
}

// A parameter slot: d(a6) with a constant d of 8 or more.
bool is_parameter_slot(const AddrMode* op) {
    if (!op || op->kind != AM_DISP || op->reg != 6 || !op->expr) return false;
    if (op->expr->kind != EX_CONSTANT && op->expr->kind != EX_FRAME_ADDRESS) return false;
    return node_value(op->expr) >= 8;
}

// Whether the operand touches a6 or a7 in a way the walk does not follow:
// a6 otherwise than as a parameter's base, a7 as a register operand (the
// adjustments of a7 are taken apart before), a byte push or pop (a7 moves
// by two there).
bool unfollowed(const AddrMode* op, int size) {
    if (!op || op->kind == AM_MASK || op->kind == AM_IMM || op->kind == AM_ABS) return false;
    if (op->kind == AM_DISP && op->reg == 6) return !is_parameter_slot(op);
    if (op->kind == AM_AREG) return op->reg == 6 || op->reg == 7;
    if (op->kind == AM_DREG || op->kind == AM_PCREL) return false;
    if (op->reg == 6) return true;
    if ((op->kind == AM_INDEX_A) && (op->index_reg == 6 || op->index_reg == 7)) return true;
    if ((op->kind == AM_PREDEC || op->kind == AM_POSTINC) && op->reg == 7) return size == SZ_BYTE || size == SZ_NONE;
    return false;
}

// How far an operand moves a7 (a push adds, a pop takes away).
int operand_push(const AddrMode* op, int size) {
    if (!op || op->reg != 7) return 0;
    if (op->kind == AM_PREDEC) return size;
    if (op->kind == AM_POSTINC) return -size;
    return 0;
}

int mask_bits(const AddrMode* op) {
    int n = 0;
    for (intptr_t m = op->mask & 0xffff; m; m &= m - 1) n++;
    return n;
}

// `add #n,a7`, `sub #n,a7` and `lea n(a7),a7`: the change of the depth in
// *change; false for any other entry.
bool a7_adjustment(const Instruction* in, int* change) {
    if (!is_a7(in->dst)) return false;
    const AddrMode* src = in->src;
    switch (in->opcode) {
    case OP_ADD: case OP_ADDI: case OP_ADDQ: case OP_SUB: case OP_SUBI: case OP_SUBQ: {
        if (!src || src->kind != AM_IMM || !src->expr || src->expr->kind != EX_CONSTANT) return false;
        int n = node_value(src->expr);
        bool add = in->opcode == OP_ADD || in->opcode == OP_ADDI || in->opcode == OP_ADDQ;
        *change = add ? -n : n;
        return true;
    }
    case OP_LEA:
        if (src && src->kind == AM_IND && src->reg == 7) {
            *change = 0;
            return true;
        }
        if (!src || src->kind != AM_DISP || src->reg != 7 || !src->expr ||
            src->expr->kind != EX_CONSTANT)
            return false;
        *change = -node_value(src->expr);
        return true;
    default: return false;
    }
}

// The depth after one entry that falls through (not a transfer), or
// UNKNOWN when it does something to a6 or a7 the walk does not follow.
int depth_after(const Instruction* in, int depth) {
    int change = 0;
    switch (in->opcode) {
    case OP_LINK: return in == instruction_list.head && in->src && in->src->reg == 6 ? depth : UNKNOWN;
    case OP_UNLK: return in->src && in->src->kind == AM_AREG && in->src->reg == 6 ? 0 : UNKNOWN;
    case OP_MOVEM: {
        // The save's mask runs from a7 (bit 0) up, the restore's from d0.
        if (!in->src || !in->dst) return UNKNOWN;
        bool save = in->dst->kind == AM_PREDEC && in->dst->reg == 7 && in->src->kind == AM_MASK;
        bool restore = in->src->kind == AM_POSTINC && in->src->reg == 7 && in->dst->kind == AM_MASK;
        if (!save && !restore) break;
        const AddrMode* mask = save ? in->src : in->dst;
        if (mask->mask & (save ? 0x0003 : 0xc000)) return UNKNOWN;
        int bytes = mask_bits(mask) * in->size;
        return save ? depth + bytes : depth - bytes;
    }
    case OP_PEA:
        if (unfollowed(in->src, SZ_LONG)) return UNKNOWN;
        return depth + 4;
    default: break;
    }
    if (a7_adjustment(in, &change)) return depth + change;
    if (unfollowed(in->src, in->size) || unfollowed(in->dst, in->size)) return UNKNOWN;
    return depth + operand_push(in->src, in->size) + operand_push(in->dst, in->size);
}

// Records the depth at an entry the flow reaches; a second, different
// depth there fails the walk.
void reach(StackWalk& walk, const Instruction* at, int depth) {
    if (!at || depth < 0) {
        walk.failed = true;
        return;
    }
    auto found = walk.depth.find(at);
    if (found != walk.depth.end()) {
        if (found->second != depth) walk.failed = true;
        return;
    }
    walk.depth[at] = depth;
    walk.pending.push_back(at);
}

void reach_label(StackWalk& walk, int label, int depth) {
    const Instruction* at = label >= 0 ? label_entry(label) : nullptr;
    reach(walk, at, depth);
}

// The labels of a table of `dc.l` lines from `first` on.
void reach_table(StackWalk& walk, const Instruction* first, int depth) {
    for (const Instruction* e = first; e && e->opcode == OP_DC; e = e->next)
        for (const AddrMode* op : {e->src, e->dst})
            if (label_of(op) >= 0) reach_label(walk, label_of(op), depth);
}

// The indexed dispatch of a dense switch: `lea T,a0; move.l 0(a0,d0.l),a0;
// jmp (a0); T: dc.l ...`. Its targets are reached at the jump's depth;
// any other jump fails the walk.
void reach_jump(StackWalk& walk, const Instruction* jump, int depth) {
    const Instruction* load = jump->prev;
    const Instruction* lea = load ? load->prev : nullptr;
    const Instruction* table = jump->next;
    bool shape = jump->src && jump->src->kind == AM_IND && jump->src->reg == 0 && load &&
                 load->opcode == OP_MOVE && load->dst && load->dst->kind == AM_AREG &&
                 load->dst->reg == 0 && lea && lea->opcode == OP_LEA && table &&
                 table->opcode == OP_LABEL && label_of(lea->src) == static_cast<int>(table->label);
    if (!shape) {
        walk.failed = true;
        return;
    }
    reach_table(walk, table->next, depth);
}

// Follows the straight code from `at` until a transfer, noting the depth
// at every entry.
void walk_block(StackWalk& walk, const Instruction* at) {
    int depth = walk.depth[at];
    for (const Instruction* in = at; in && !walk.failed; in = in->next) {
        if (in != at) {
            if (in->opcode == OP_LABEL) {
                reach(walk, in, depth);
                return;
            }
            walk.depth[in] = depth;
        }
        if (in->opcode == OP_LABEL) continue;
        if (in->opcode == OP_DC) break;
        if (is_branch(in->opcode)) {
            reach_label(walk, branch_target(in), depth);
            if (in->opcode == OP_BRA) return;
            continue;
        }
        if (is_switch_call(in)) return reach_table(walk, in->next, depth);
        if (in->opcode == OP_JMP) return reach_jump(walk, in, depth);
        if (in->opcode == OP_RTS) {
            if (depth != 0) walk.failed = true;
            return;
        }
        depth = depth_after(in, depth);
        if (depth < 0) break;
    }
    walk.failed = true;
}

// Whether an entry names a6 or a7 (an unreached one must not).
bool names_stack(const Instruction* in) {
    if (in->opcode == OP_LABEL || in->opcode == OP_DC) return false;
    for (const AddrMode* op : {in->src, in->dst}) {
        if (!op || op->kind == AM_MASK || op->kind == AM_IMM || op->kind == AM_ABS) continue;
        if (op->kind == AM_DREG || op->kind == AM_PCREL) continue;
        if (op->reg == 6 || op->reg == 7) return true;
        if (op->kind == AM_INDEX_A && (op->index_reg == 6 || op->index_reg == 7)) return true;
    }
    return in->opcode == OP_UNLK || in->opcode == OP_LINK || in->opcode == OP_JSR ||
           in->opcode == OP_PEA || in->opcode == OP_RTS;
}

// Code after a branch, jump or return and before the next label (a copy
// of the epilogue put after a return, say): it never runs.
bool after_transfer(const Instruction* in) {
    for (const Instruction* e = in->prev; e; e = e->prev) {
        if (e->opcode == OP_LABEL || e->opcode == OP_DC) return false;
        if (e->opcode == OP_BRA || e->opcode == OP_RTS || e->opcode == OP_JMP) return true;
    }
    return false;
}

// The parameter slot addressed off a7 at the given depth; null when the
// displacement does not fit.
AddrMode* stack_slot(const AddrMode* slot, int depth) {
    int32_t offset = node_value(slot->expr) - 4 + depth;
    if (offset > 32767) return nullptr;
    AddrMode* op = copy_operand(slot);
    op->reg = 7;
    op->expr = new_value_node(EX_CONSTANT, offset);
    return op;
}

// The new operands of every entry that reads a parameter, and the entries
// that never run but name a6 or a7 (they go); false when a slot does not
// fit or an unreached entry lies anywhere else (nothing is changed then).
struct SlotEdit {
    Instruction* in;
    AddrMode* src;
    AddrMode* dst;
};

bool plan_slots(const StackWalk& walk, std::vector<SlotEdit>& edits) {
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (in->opcode == OP_LABEL || in->opcode == OP_DC) continue;
        auto found = walk.depth.find(in);
        if (found == walk.depth.end()) {
            if (!names_stack(in)) continue;
            if (!after_transfer(in)) return false;
            edits.push_back({in, nullptr, nullptr});
            continue;
        }
        if (!is_parameter_slot(in->src) && !is_parameter_slot(in->dst)) continue;
        int depth = found->second;
        SlotEdit edit{in, in->src, in->dst};
        if (is_parameter_slot(in->src) && !(edit.src = stack_slot(in->src, depth))) return false;
        int later = depth + operand_push(in->src, in->size);
        if (is_parameter_slot(in->dst) && !(edit.dst = stack_slot(in->dst, later))) return false;
        edits.push_back(edit);
    }
    return true;
}

// Each `unlk a6` becomes the pop of what the function still has pushed
// there (an argument pop dropped before it), or goes.
void replace_unlinks(const StackWalk& walk) {
    for (Instruction* in = instruction_list.head; in;) {
        Instruction* following = in->next;
        if (in->opcode == OP_UNLK) {
            int depth = walk.depth.at(in);
            if (depth == 0) {
                unlink_instruction(in);
            } else {
                in->opcode = OP_ADD;
                in->size = SZ_LONG;
                in->src = immediate_operand(depth);
                in->dst = areg_operand(7);
            }
        }
        in = following;
    }
}

}  // namespace

// The frame goes when the walk over the control flow finds the depth of
// a7 at every entry it reaches, one depth at each label, every return at
// the entry's depth, and a6 used only for parameters (8(a6) and above).
// It must not fire when a local lives in the frame (below a6), when a6 is
// read in any other way (its address taken, an indexed slot), when a7 is
// changed by anything but pushes, pops, movem and constant adjustments,
// or when a jump's targets are not known.
bool rule_drop_frame() {
    Instruction* link = instruction_list.head;
    if (!link || link->opcode != OP_LINK || !link->src || link->src->kind != AM_AREG ||
        link->src->reg != 6)
        return false;
    static StackWalk walk;
    walk.depth.clear();
    walk.pending.clear();
    walk.failed = false;
    reach(walk, link, 0);
    while (!walk.pending.empty() && !walk.failed) {
        const Instruction* at = walk.pending.back();
        walk.pending.pop_back();
        walk_block(walk, at);
    }
    if (walk.failed) return false;
    static std::vector<SlotEdit> edits;
    edits.clear();
    if (!plan_slots(walk, edits)) return false;
    // An edit without operands drops code that never runs.
    for (const SlotEdit& edit : edits) {
        if (!edit.src && !edit.dst) {
            unlink_instruction(edit.in);
            continue;
        }
        edit.in->src = edit.src;
        edit.in->dst = edit.dst;
    }
    replace_unlinks(walk);
    unlink_instruction(link);
    return true;
}
