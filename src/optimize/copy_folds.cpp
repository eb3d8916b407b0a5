// The code of framed copies folded again (-O): a function whose calls of
// bodies with their own stack use became copies after its rules runs the
// values walk once more, and the two rules here, over the whole list.
#include "optimize/rules.h"
#include "optimize/flow.h"
#include "driver/pools.h"
#include <utility>
#include <vector>

namespace {

// The registers of a save's mask (written in the reverse order: bit 15-n
// for register n) or a restore's (bit n).
RegSet mask_regs(const Instruction* in) {
    if (!is_register_save(in)) return static_cast<RegSet>(static_cast<unsigned>(in->dst->mask) & 0xffff);
    return saved_registers(in);
}

// `k(a7)` or `(a7)`: k in `offset`.
bool stack_slot_at(const AddrMode* op, int32_t* offset) {
    if (op && op->kind == AM_IND && op->reg == 7) {
        *offset = 0;
        return true;
    }
    return a7_offset(op, offset);
}

// A run between a save and a restore (or a restore and a save) of `regs`:
// `bytes` the saved words; with `saved`, the run lies above them (its
// slots above its own pushes are `bytes` farther without them).
struct StackRun {
    RegSet regs;
    int32_t bytes;
    bool saved;
    int32_t depth = 0;   // pushed since the run began
    // The slots over the run's own pushes, with their new displacement.
    std::vector<std::pair<AddrMode**, int32_t>> moved;

    // One slot of `size` bytes at `k` off a7: the run's own, or one above
    // the saved words (moved); false for one the saved words overlap.
    bool slot(AddrMode** op, int32_t k, int size) {
        if (k < 0) return false;
        if (k + size <= depth) return true;
        int32_t above = depth + (saved ? bytes : 0);
        if (k < above) return false;
        moved.push_back({op, saved ? k - bytes : k + bytes});
        return true;
    }
    // One entry: false for a use of a7 other than a push (`-(a7)`, pea),
    // a pop (`(a7)+`, `add #k,a7`, `lea k(a7),a7`), a call or a slot. A
    // call reads its arguments over a7: only one whose arguments are the
    // run's own pushes, popped right after it.
    bool step(Instruction* in) {
        int32_t k;
        if (in->opcode == OP_JSR) {
            const Instruction* pop = in->next;
            return !(address_regs(in->src) & areg_bit(7)) && pop &&
                   (pop->opcode == OP_ADD || pop->opcode == OP_ADDQ) && is_a7(pop->dst) &&
                   constant_immediate(pop->src, &k) && k > 0 && k <= depth;
        }
        if (in->opcode == OP_PEA) {
            depth += 4;
            return !(address_regs(in->src) & areg_bit(7));
        }
        if ((in->opcode == OP_ADD || in->opcode == OP_ADDQ) && is_a7(in->dst)) {
            if (!constant_immediate(in->src, &k)) return false;
            depth -= k;
            return depth >= 0;
        }
        if (in->opcode == OP_LEA && is_a7(in->dst)) {
            if (!a7_offset(in->src, &k)) return false;
            depth -= k;
            return depth >= 0;
        }
        if (in->opcode == OP_MOVEM || in->opcode == OP_LINK || in->opcode == OP_UNLK) return false;
        if ((value_regs(in->src) & areg_bit(7)) && (value_regs(in->dst) & areg_bit(7))) return false;
        int size = in->size == SZ_BYTE ? 1 : in->size == SZ_WORD ? 2 : 4;
        for (AddrMode** op : {&in->src, &in->dst}) {
            if (!*op || !(value_regs(*op) & areg_bit(7))) continue;
            if ((*op)->kind == AM_PREDEC && op == &in->dst && size != 1) depth += size;
            else if ((*op)->kind == AM_POSTINC && op == &in->src && size != 1) depth -= size;
            else if (!stack_slot_at(*op, &k) || !slot(op, k, size)) return false;
        }
        return depth >= 0;
    }
    // The run from `first` to the movem `last` accepts, when it is a
    // straight run that names no register of `regs` and leaves a7 as it
    // found it; null otherwise.
    Instruction* follow(Instruction* first, bool (*last)(const Instruction*)) {
        for (Instruction* in = first; in; in = in->next) {
            if (in->opcode == OP_LABEL || is_branch(in->opcode) || in->opcode == OP_RTS ||
                in->opcode == OP_JMP || in->opcode == OP_DC || is_switch_call(in))
                return nullptr;
            if (last(in)) return depth == 0 && in->size == SZ_LONG && mask_regs(in) == regs ? in : nullptr;
            if ((value_regs(in->src) | value_regs(in->dst)) & regs) return nullptr;
            if (!step(in)) return nullptr;
        }
        return nullptr;
    }
    void move_slots() {
        for (auto& m : moved) {
            AddrMode* op = copy_operand(*m.first);
            op->kind = m.second ? AM_DISP : AM_IND;
            op->expr = m.second ? new_value_node(EX_CONSTANT, m.second) : nullptr;
            *m.first = op;
        }
    }
};

int32_t mask_bytes(RegSet regs) { return 4 * __builtin_popcount(static_cast<unsigned>(regs)); }

// The registers a save or restore may be joined or dropped for: ones a
// call keeps (not d0-d2, a0, a1, a6 or a7), at long size.
bool kept_by_calls(const Instruction* in, RegSet regs) {
    return regs && !(regs & (TEMP_REGS | areg_bit(6) | areg_bit(7))) && in->size == SZ_LONG;
}

// `movem.l (a7)+,R; B; movem.l R,-(a7)`: the restore and the save go when
// B is a straight run that names no register of R and uses a7 only for
// pushes, pops, calls and slots, leaving it where the restore left it. R
// then keeps through B what the code before the restore left in it, the
// saved words stay under B's pushes (B's slots above its pushes are
// farther by them), and the restore after the save still brings back the
// words saved first. Two framed copies side by side meet so.
bool rule_join_saves(Instruction* restore) {
    RegSet regs = mask_regs(restore);
    if (!kept_by_calls(restore, regs)) return false;
    StackRun run{regs, mask_bytes(regs), false, 0, {}};
    Instruction* save = run.follow(restore->next, is_register_save);
    if (!save) return false;
    run.move_slots();
    unlink_instruction(restore);
    unlink_instruction(save);
    return true;
}

// `movem.l R,-(a7); B; movem.l (a7)+,R`, the same B naming no register of
// R (a copy whose code using them has gone): both go, B's slots above the
// saved words nearer by them. Not when B reads or writes the saved words.
bool rule_drop_unused_save(Instruction* save) {
    RegSet regs = mask_regs(save);
    if (!kept_by_calls(save, regs)) return false;
    StackRun run{regs, mask_bytes(regs), true, 0, {}};
    Instruction* restore = run.follow(save->next, is_register_restore);
    if (!restore) return false;
    run.move_slots();
    unlink_instruction(save);
    unlink_instruction(restore);
    return true;
}

// The amount an add or subtract of an immediate adds to its destination.
bool added_amount(const Instruction* in, int32_t* amount) {
    int32_t k;
    switch (in->opcode) {
    case OP_ADD: case OP_ADDI: case OP_ADDQ:
        if (!constant_immediate(in->src, &k)) return false;
        *amount = k;
        return true;
    case OP_SUB: case OP_SUBI: case OP_SUBQ:
        if (!constant_immediate(in->src, &k)) return false;
        *amount = static_cast<int32_t>(0u - static_cast<uint32_t>(k));
        return true;
    default: return false;
    }
}

// `add #a,M; sub #b,M` (any mix of adds and subtracts of constants to one
// memory place of one size) becomes `add #a-b,M`, or goes when a-b is 0
// at that size. Not when the flags of the second are read (a sum's carry
// and overflow are not the pair's), nor for a place that steps its
// register. Returns the entry to look at next (`in` again after a join).
Instruction* rule_combine_memory_adds(Instruction* in) {
    Instruction* next = in->next;
    int32_t a, b;
    if (!next || !is_plain_memory(in->dst) || next->size != in->size || !added_amount(in, &a) ||
        !added_amount(next, &b) || !operands_equal(in->dst, next->dst) || !flags_unread_after(next))
        return next;
    if (in->size != SZ_BYTE && in->size != SZ_WORD && in->size != SZ_LONG) return next;
    uint32_t sum = static_cast<uint32_t>(a) + static_cast<uint32_t>(b);
    int32_t value = in->size == SZ_BYTE ? static_cast<int8_t>(sum)
                  : in->size == SZ_WORD ? static_cast<int16_t>(sum)
                                        : static_cast<int32_t>(sum);
    Instruction* after = next->next;
    unlink_instruction(next);
    if (value == 0) {
        unlink_instruction(in);
        return after;
    }
    in->opcode = OP_ADD;
    in->src = immediate_operand(value);
    return in;
}

}  // namespace

// Whether the list may be walked again: no call of a label, which may be
// a way into the middle of a function that reads registers the caller set
// (the calls that skip a self call's entry test), what no walk follows.
bool copies_refoldable() {
    for (const Instruction* in = instruction_list.head; in; in = in->next)
        if (in->opcode == OP_JSR && in->src && in->src->kind == AM_ABS &&
            (!in->src->expr || in->src->expr->kind != EX_NAME_ADDRESS))
            return false;
    return true;
}

// Whether a copy links a frame of its own: a link but by the first entry,
// an unlink but just before a return. The block rules see a change of a7
// or a6 in the operands that name them, which a link or unlink does not:
// then only the values walk (which forgets everything there) runs again.
bool copies_link_frames() {
    for (const Instruction* in = instruction_list.head; in; in = in->next)
        if ((in->opcode == OP_LINK && in != instruction_list.head) ||
            (in->opcode == OP_UNLK && (!in->next || in->next->opcode != OP_RTS)))
            return true;
    return false;
}

// The saves dropped first: a drop needs no run between two copies.
void join_copy_stack_uses() {
    for (Instruction* in = instruction_list.head; in;) {
        Instruction* next = in->next;
        // An unlinked movem still names its old next.
        if (is_register_save(in)) rule_drop_unused_save(in);
        else next = rule_combine_memory_adds(in);
        in = next;
    }
    for (Instruction* in = instruction_list.head; in;) {
        Instruction* next = in->next;
        if (is_register_restore(in)) rule_join_saves(in);
        in = next;
    }
}
