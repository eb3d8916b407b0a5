// Whether a function's final list may be copied in place of a call of it
// with its own stack use kept: saves and restores, pushes for calls of its
// own, a frame (-O).
//
// In the copy the return address is never pushed: every stack slot above
// it (an argument) lies four bytes nearer. The walk follows the bytes the
// list has pushed since its entry at every instruction (the same at a
// label from every way in) and notes, of each operand that names an
// argument slot through a7, or through a6 inside a frame linked by the
// first instruction, the byte of the arguments it names. It refuses a list that names the return address or the
// saved a6, reads a7 or a6 as a value, indexes from them, pops above its
// entry, or returns with anything still pushed or the frame still linked.
#include "optimize/inline_frames.h"
#include "optimize/flow.h"
#include <algorithm>
#include <utility>

namespace {

constexpr int UNKNOWN = -1;
constexpr int RETURN_BYTES = 4;

struct FrameWalk {
    std::vector<std::pair<int, int>> labels;   // label, depth there
    bool framed = false;                       // the first instruction links a6
    bool incomplete = false;                   // an entry met at an unknown depth
    std::vector<int32_t>* slots = nullptr;

    int recorded(int label) const {
        for (const auto& at : labels)
            if (at.first == label) return at.second;
        return UNKNOWN;
    }
    // Records the depth at a label; false when a way in disagrees.
    bool record(int label, int depth) {
        for (auto& at : labels)
            if (at.first == label) return at.second == depth;
        labels.push_back({label, depth});
        return true;
    }
};

bool constant_of(const AddrMode* op, int32_t* value) {
    if (!op || !op->expr || op->expr->kind != EX_CONSTANT) return false;
    *value = node_value(op->expr);
    return true;
}

int register_count(const AddrMode* mask) {
    return __builtin_popcount(static_cast<unsigned>(mask->mask) & 0xffff);
}

// One operand naming a7 or a6 as a base, at `depth` bytes pushed; `bytes`
// the width read or written there (0: its address only). Sets `slot` to
// the byte of the arguments it names (-1: none); false for the return
// address, the saved a6, or a form whose place is not known.
bool stack_operand(const AddrMode* op, int depth, int bytes, bool in_frame, int32_t* slot) {
    *slot = -1;
    bool a7 = (address_regs(op) & areg_bit(7)) != 0;
    bool a6 = (address_regs(op) & areg_bit(6)) != 0;
    if (!a7 && !a6) return true;
    if (a6 && !in_frame) return false;
    int32_t d = 0;
    if (op->kind == AM_DISP) {
        if (!constant_of(op, &d)) return false;
    } else if (op->kind != AM_IND) {
        return false;
    }
    // From the entry's a7: the return address at 0, arguments from 4 on;
    // a6 points at the saved a6, four bytes below the return address.
    int32_t place = a7 ? d - depth : d - RETURN_BYTES;
    if (place >= RETURN_BYTES) {
        *slot = place - RETURN_BYTES;
        return true;
    }
    return place + bytes <= (a6 ? -RETURN_BYTES : 0) && (bytes > 0 || place < 0);
}

// The bytes an entry pushes (negative: pops), or false for a change of a7
// the walk does not follow.
bool stack_step(const Instruction* in, int* step) {
    *step = 0;
    int32_t k;
    const AddrMode* src = in->src;
    const AddrMode* dst = in->dst;
    switch (in->opcode) {
    case OP_PEA: *step = 4; return true;
    case OP_MOVEM:
        if (src && src->kind == AM_MASK && dst && dst->kind == AM_PREDEC && dst->reg == 7)
            *step = register_count(src) * in->size;
        else if (src && src->kind == AM_POSTINC && src->reg == 7 && dst && dst->kind == AM_MASK)
            *step = -register_count(dst) * in->size;
        return true;
    case OP_ADD: case OP_ADDQ: case OP_ADDI: case OP_SUB: case OP_SUBQ: case OP_SUBI:
        if (!dst || dst->kind != AM_AREG || dst->reg != 7) break;
        if (!constant_immediate(src, &k) || k % 2) return false;
        *step = in->opcode == OP_SUB || in->opcode == OP_SUBQ || in->opcode == OP_SUBI ? k : -k;
        return true;
    case OP_LEA:
        if (!dst || dst->kind != AM_AREG || dst->reg != 7) return true;
        if (!src || src->kind != AM_DISP || src->reg != 7 || !constant_of(src, &k) || k % 2) return false;
        *step = -k;
        return true;
    default: break;
    }
    if (register_bit(dst) & areg_bit(7)) return false;
    for (const AddrMode* op : {src, dst}) {
        if (!op || op->reg != 7 || (op->kind != AM_PREDEC && op->kind != AM_POSTINC)) continue;
        if (in->size != SZ_LONG && in->size != SZ_WORD) return false;
        *step += op->kind == AM_PREDEC ? in->size : -in->size;
    }
    return true;
}

// Whether an entry names a7 or a6 other than as the base of its memory
// operands or in the forms stack_step follows.
bool names_stack_as_value(const Instruction* in) {
    const RegSet STACK = areg_bit(6) | areg_bit(7);
    if (in->opcode == OP_LINK || in->opcode == OP_UNLK) return false;
    bool steps_a7 = in->dst && in->dst->kind == AM_AREG && in->dst->reg == 7;
    if ((register_bit(in->src) & STACK) || (!steps_a7 && (register_bit(in->dst) & STACK))) return true;
    for (const AddrMode* op : {in->src, in->dst}) {
        if (!op) continue;
        if ((op->kind == AM_INDEX_D || op->kind == AM_INDEX_A) && (address_regs(op) & STACK)) return true;
        if (op->kind == AM_PCREL) return true;
        if (op->kind == AM_MASK && (op->mask & 0xc003)) return true;   // a6 or a7 in either order
        if ((op->kind == AM_PREDEC || op->kind == AM_POSTINC) && op->reg == 6) return true;
    }
    // The source is formed first: a destination through a7 after a step of
    // it in the source is not followed.
    const AddrMode* src = in->src;
    bool src_steps = src && src->reg == 7 && (src->kind == AM_PREDEC || src->kind == AM_POSTINC);
    return src_steps && (address_regs(in->dst) & areg_bit(7));
}

// The width an operand is read or written at (0 for an address formed).
int access_bytes(const Instruction* in) {
    if (in->opcode == OP_LEA || in->opcode == OP_PEA) return 0;
    if (in->opcode == OP_MOVEM) return 64;   // up to 16 longs
    return in->size == SZ_BYTE ? 1 : in->size == SZ_WORD ? 2 : 4;
}

// One entry at `*depth`; false when the list cannot be copied.
bool walk_entry(FrameWalk& walk, const Instruction* in, size_t index, int* depth) {
    if (in->opcode == OP_LABEL) {
        int label = static_cast<int>(in->label);
        int there = walk.recorded(label);
        if (*depth != UNKNOWN && there != UNKNOWN && there != *depth) return false;
        if (*depth == UNKNOWN) *depth = there;
        if (*depth != UNKNOWN && !walk.record(label, *depth)) return false;
        return true;
    }
    if (*depth == UNKNOWN) {
        walk.incomplete = true;
        return true;
    }
    switch (in->opcode) {
    case OP_JMP: case OP_DC: return false;
    case OP_LINK:
        if (index != 0 || !in->src || in->src->kind != AM_AREG || in->src->reg != 6) return false;
        {
            int32_t k;
            if (!constant_immediate(in->dst, &k) || k > 0 || k % 2) return false;
            *depth += RETURN_BYTES - k;
        }
        return true;
    case OP_UNLK:
        // Only on the way out: the return follows at once.
        if (!walk.framed || !in->next || in->next->opcode != OP_RTS) return false;
        *depth = 0;
        return true;
    case OP_RTS:
        if (*depth != 0 || (walk.framed && (!in->prev || in->prev->opcode != OP_UNLK))) return false;
        *depth = UNKNOWN;
        return true;
    case OP_JSR:
        if (is_switch_call(in)) return false;
        break;
    default: break;
    }
    if (names_stack_as_value(in)) return false;
    int step;
    if (!stack_step(in, &step)) return false;
    // A pop reads at the depth before it, a push writes at the one after.
    for (int k = 0; k < 2; k++) {
        const AddrMode* op = k == 0 ? in->src : in->dst;
        int32_t slot = -1;
        if (op && op->kind != AM_PREDEC && op->kind != AM_POSTINC &&
            !stack_operand(op, *depth, access_bytes(in), walk.framed, &slot))
            return false;
        if (walk.slots) (*walk.slots)[2 * index + k] = slot;
    }
    *depth += step;
    if (*depth < 0) return false;
    if (is_branch(in->opcode)) {
        int target = branch_target(in);
        if (target < 0 || !walk.record(target, *depth)) return false;
        if (in->opcode == OP_BRA) *depth = UNKNOWN;
    }
    return true;
}

}  // namespace

bool framed_list(std::vector<int32_t>& slots) {
    FrameWalk walk;
    const Instruction* first = instruction_list.head;
    walk.framed = first && first->opcode == OP_LINK;
    size_t count = 0;
    const Instruction* last = nullptr;
    for (const Instruction* in = first; in; in = in->next, count++) last = in;
    if (!last || last->opcode != OP_RTS) return false;
    slots.assign(2 * count, -1);
    // A label met first from a branch back is known on the next walk.
    for (int round = 0; round < 3; round++) {
        walk.incomplete = false;
        walk.slots = &slots;
        int depth = 0;
        size_t index = 0;
        for (const Instruction* in = first; in; in = in->next, index++)
            if (!walk_entry(walk, in, index, &depth)) return false;
        if (depth != UNKNOWN) return false;   // the list ends in a return
        if (!walk.incomplete) return true;
    }
    return false;
}
