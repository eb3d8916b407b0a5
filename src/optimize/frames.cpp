// Functions without a frame pointer: when nothing in a function reads its
// frame below a6 (every local lives in a register, or it has none) and a6
// serves only as the base of the parameters, the `link` and each `unlk`
// go and the parameters are addressed off a7, at their displacement - 4 +
// the bytes the function has pushed at that point.
#include <deque>
#include <climits>
#include <cstdint>
#include <vector>
#include "optimize/flow.h"
#include "optimize/rules.h"

namespace {

constexpr int UNKNOWN = -1;    // a change of a7 the walk does not follow
constexpr int AFTER_JUMP = -2; // not reached: code after a transfer
constexpr int UNREACHED = -3;  // not reached: after a label of no known depth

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

// The edits of one reached entry, before it runs at `depth`: a parameter
// slot read off a7, the link gone, an `unlk` turned into the pop of what
// is still pushed there (an argument pop dropped before it) or gone. Noted
// by the walk, made when the whole function has passed.
struct Edit {
    Instruction* in;
    int depth;  // DEAD: the entry never runs and goes
};
constexpr int DEAD = AFTER_JUMP;

// The walks down the function: the depth (bytes pushed since the entry)
// at each label the flow reaches, by label number.
struct StackWalk {
    // By the label's dense index; NO_DEPTH where none. The tables stay from
    // function to function: only the entries set are cleared.
    std::vector<int> depth_at;
    std::vector<int> set;
    bool grew;             // a label got its depth in this walk
    bool skipped;          // code was passed after a label of no known depth
    bool unreached_stack;  // code that names a6 or a7 among it
    std::vector<Edit> edits;       // those of the last walk
};

constexpr int NO_DEPTH = INT_MIN;

void clear_depths(StackWalk& walk) {
    for (int i : walk.set) walk.depth_at[i] = NO_DEPTH;
    walk.set.clear();
    if (static_cast<int>(walk.depth_at.size()) < label_index_count())
        walk.depth_at.resize(label_index_count(), NO_DEPTH);
}

// The depth noted at a label, NO_DEPTH when none.
int depth_at(const StackWalk& walk, int label) {
    int i = label_index(label);
    return i < 0 ? NO_DEPTH : walk.depth_at[i];
}

// Notes the depth at which a branch or a table reaches a label; false
// when the label is not in the function or has another depth already.
bool reach(StackWalk& walk, int label, int depth) {
    int i = label < 0 ? -1 : label_index(label);
    if (i < 0 || !label_entry(label)) return false;
    if (walk.depth_at[i] != NO_DEPTH) return walk.depth_at[i] == depth;
    walk.depth_at[i] = depth;
    walk.set.push_back(i);
    walk.grew = true;
    return true;
}

// The labels of a table of `dc.l` lines from `first` on.
bool reach_table(StackWalk& walk, const Instruction* first, int depth) {
    for (const Instruction* e = first; e && e->opcode == OP_DC; e = e->next)
        for (const AddrMode* op : {e->src, e->dst})
            if (label_of(op) >= 0 && !reach(walk, label_of(op), depth)) return false;
    return true;
}

// The indexed dispatch of a dense switch: `lea T,a0; move.l 0(a0,d0.l),a0;
// jmp (a0); T: dc.l ...`; its targets are reached at the jump's depth.
// False for any other jump.
bool reach_jump(StackWalk& walk, const Instruction* jump, int depth) {
    const Instruction* load = jump->prev;
    const Instruction* lea = load ? load->prev : nullptr;
    const Instruction* table = jump->next;
    bool shape = jump->src && jump->src->kind == AM_IND && jump->src->reg == 0 && load &&
                 load->opcode == OP_MOVE && load->dst && load->dst->kind == AM_AREG &&
                 load->dst->reg == 0 && lea && lea->opcode == OP_LEA && table &&
                 table->opcode == OP_LABEL && label_of(lea->src) == static_cast<int>(table->label);
    return shape && reach_table(walk, table->next, depth);
}

// The depth after a reached entry that is not a label: AFTER_JUMP after a
// transfer (its targets noted), UNKNOWN when the walk cannot follow it.
int step(StackWalk& walk, const Instruction* in, int depth) {
    if (in->opcode == OP_DC) return UNKNOWN;
    if (is_branch(in->opcode)) {
        if (!reach(walk, branch_target(in), depth)) return UNKNOWN;
        return in->opcode == OP_BRA ? AFTER_JUMP : depth;
    }
    if (is_switch_call(in)) return reach_table(walk, in->next, depth) ? AFTER_JUMP : UNKNOWN;
    if (in->opcode == OP_JMP) return reach_jump(walk, in, depth) ? AFTER_JUMP : UNKNOWN;
    if (in->opcode == OP_RTS) return depth == 0 ? AFTER_JUMP : UNKNOWN;
    int after = depth_after(in, depth);
    return after < 0 ? UNKNOWN : after;
}

// Whether an operand names a6 or a7: the kinds from an address register
// to an indexed one through a data register name their register, the
// one indexed through an address register its index as well.
inline bool names_stack(const AddrMode* op) {
    if (!op) return false;
    unsigned kind = static_cast<unsigned>(op->kind);
    if (kind - AM_AREG <= AM_INDEX_D - AM_AREG) return (op->reg | 1) == 7;
    return kind == AM_INDEX_A && ((op->reg | 1) == 7 || (op->index_reg | 1) == 7);
}

// Whether an entry does anything with a6, a7 or the flow: all but these
// are passed at once.
constexpr uint64_t opcode_bit(int opcode) { return uint64_t{1} << opcode; }
constexpr uint64_t STACK_OPCODES =
    opcode_bit(OP_UNLK) | opcode_bit(OP_LINK) | opcode_bit(OP_JSR) | opcode_bit(OP_PEA) |
    opcode_bit(OP_RTS) | opcode_bit(OP_MOVEM) | opcode_bit(OP_JMP) | opcode_bit(OP_DC) |
    ((opcode_bit(OP_BLS + 1) - 1) & ~(opcode_bit(OP_BRA) - 1));   // the branches
static_assert(OP_DC < 64);

bool names_stack(const Instruction* in) {
    if (STACK_OPCODES & opcode_bit(in->opcode)) return true;
    return names_stack(in->src) || names_stack(in->dst);
}

// The operands this rule makes live outside the pools, so that the
// memory the pools report stays what it is without -O. They are needed
// until the function is written, before the next function comes here.
struct OwnOperand {
    AddrMode op;
    ExprNode value;
};
std::deque<OwnOperand> own_operands;

AddrMode* own_operand(AddrModeKind kind, int reg, int32_t value) {
    OwnOperand& own = own_operands.emplace_back();
    own.op.kind = kind;
    own.op.reg = static_cast<uint8_t>(reg);
    own.value.kind = EX_CONSTANT;
    own.value.value = value;
    own.op.expr = &own.value;
    return &own.op;
}

// The offset off a7 of a parameter slot read at the given depth.
int32_t stack_offset(const AddrMode* slot, int depth) { return node_value(slot->expr) - 4 + depth; }

bool note_edit(StackWalk& walk, Instruction* in, int depth) {
    if (in->opcode == OP_LINK || in->opcode == OP_UNLK) {
        walk.edits.push_back({in, depth});
        return true;
    }
    if (!is_parameter_slot(in->src) && !is_parameter_slot(in->dst)) return true;
    int later = depth + operand_push(in->src, in->size);
    if (is_parameter_slot(in->src) && stack_offset(in->src, depth) > 32767) return false;
    if (is_parameter_slot(in->dst) && stack_offset(in->dst, later) > 32767) return false;
    walk.edits.push_back({in, depth});
    return true;
}

// A parameter slot of `in` read off a7 at `depth`.
void move_slot(AddrMode** op, int depth) {
    if (!is_parameter_slot(*op)) return;
    AddrMode* slot = own_operand(AM_DISP, 7, stack_offset(*op, depth));
    slot->scratch = (*op)->scratch;
    slot->temp_seq = (*op)->temp_seq;
    *op = slot;
}

void make_edit(const Edit& edit) {
    Instruction* in = edit.in;
    if (edit.depth == DEAD || in->opcode == OP_LINK || (in->opcode == OP_UNLK && edit.depth == 0)) {
        unlink_instruction(in);
    } else if (in->opcode == OP_UNLK) {
        in->opcode = OP_ADD;
        in->size = SZ_LONG;
        in->src = own_operand(AM_IMM, 0, edit.depth);
        in->dst = own_operand(AM_AREG, 7, 0);
    } else {
        int later = edit.depth + operand_push(in->src, in->size);
        move_slot(&in->src, edit.depth);
        move_slot(&in->dst, later);
    }
}

// One walk down the list, the depth carried along the fall-through and
// taken up again at each label of known depth. Code after a transfer and
// before the next label never runs: naming a6 or a7 there, it goes. Code
// after a label of no known depth (yet: a later branch may reach it) is
// skipped and noted.
bool walk_down(StackWalk& walk) {
    walk.grew = walk.skipped = walk.unreached_stack = false;
    walk.edits.clear();
    int depth = 0;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (in->opcode == OP_LABEL) {
            int label = static_cast<int>(in->label);
            if (depth >= 0) {
                if (!reach(walk, label, depth)) return false;
                continue;
            }
            depth = depth_at(walk, label);
            if (depth == NO_DEPTH) depth = UNREACHED;
            // A label of data (a string, a table) is no code.
            if (depth == UNREACHED && in->next && in->next->opcode != OP_DC) walk.skipped = true;
        } else if (!names_stack(in) || in->opcode == OP_DC) {
            if (in->opcode == OP_DC && depth >= 0) return false;
        } else if (depth == AFTER_JUMP) {
            walk.edits.push_back({in, DEAD});
        } else if (depth == UNREACHED) {
            walk.unreached_stack = true;
        } else {
            // A branch names no slot: nothing to note.
            int after = step(walk, in, depth);
            if (after == UNKNOWN || (!is_branch(in->opcode) && !note_edit(walk, in, depth))) return false;
            depth = after;
        }
    }
    return depth == AFTER_JUMP || depth == UNREACHED;
}

StackWalk walk;

}  // namespace

// Between runs the rule's tables give their memory back.
void release_frame_walk() {
    std::deque<OwnOperand>().swap(own_operands);
    std::vector<int>().swap(walk.depth_at);
    std::vector<int>().swap(walk.set);
    std::vector<Edit>().swap(walk.edits);
}

// The frame goes when the walks over the control flow find the depth of
// a7 at every entry they reach, one depth at each label, every return at
// the entry's depth, and a6 used only for parameters (8(a6) and above).
// It must not fire when a local lives in the frame (below a6), when a6 is
// read in any other way (as a value, as the base of an indexed slot, for
// the saved a6 or the return address), when a7 is changed by anything
// but pushes, pops, movem and constant adjustments or read as a value,
// or when a jump's targets are not known. The address of a parameter
// (`lea 8(a6),a0`) is made off a7 like any other slot.
bool rule_drop_frame() {
    Instruction* link = instruction_list.head;
    if (!link || link->opcode != OP_LINK || !link->src || link->src->kind != AM_AREG ||
        link->src->reg != 6)
        return false;
    own_operands.clear();
    clear_depths(walk);
    // A walk that skipped code after a label no branch before it reaches
    // is done again with the depths the later branches gave; when no new
    // one came, what is still skipped never runs and must not name a6 or
    // a7 (it is left as it is).
    for (int round = 0;; round++) {
        if (round == 16 || !walk_down(walk)) return false;
        if (!walk.skipped || !walk.grew) break;
    }
    if (walk.unreached_stack) return false;
    for (const Edit& edit : walk.edits) make_edit(edit);
    return true;
}
