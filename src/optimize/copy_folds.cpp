// The code of framed copies folded again (-O): a function whose calls of
// bodies with their own stack use became copies after its rules runs the
// values walk once more, and the two rules here, over the whole list.
#include "optimize/rules.h"
#include "optimize/flow.h"

namespace {

bool is_save(const Instruction* in) {
    return in->opcode == OP_MOVEM && in->src && in->src->kind == AM_MASK && in->dst &&
           in->dst->kind == AM_PREDEC && in->dst->reg == 7;
}

bool is_restore(const Instruction* in) {
    return in->opcode == OP_MOVEM && in->src && in->src->kind == AM_POSTINC && in->src->reg == 7 &&
           in->dst && in->dst->kind == AM_MASK;
}

// The registers of a save's mask (written in the reverse order: bit 15-n
// for register n) or a restore's (bit n).
RegSet mask_regs(const Instruction* in) {
    if (!is_save(in)) return static_cast<RegSet>(static_cast<unsigned>(in->dst->mask) & 0xffff);
    unsigned mask = static_cast<unsigned>(in->src->mask);
    RegSet regs = 0;
    for (int bit = 0; bit < 16; bit++)
        if (mask & (1u << (15 - bit))) regs |= RegSet{1} << bit;
    return regs;
}

bool is_a7(const AddrMode* op) { return op && op->kind == AM_AREG && op->reg == 7; }

// The bytes an entry between a restore and a save pushes (negative: pops)
// in the forms the rule below follows; false for any other use of a7:
// a push (`-(a7)`, pea), a pop (`(a7)+`, `add #k,a7`, `lea k(a7),a7`),
// a call, a slot `k(a7)` below the bytes pushed since the restore.
bool stack_step(const Instruction* in, int depth, int* step) {
    *step = 0;
    int32_t k;
    if (in->opcode == OP_JSR) return !(address_regs(in->src) & areg_bit(7));
    if (in->opcode == OP_PEA) {
        *step = 4;
        return !(address_regs(in->src) & areg_bit(7));
    }
    if ((in->opcode == OP_ADD || in->opcode == OP_ADDQ) && is_a7(in->dst)) {
        if (!constant_immediate(in->src, &k)) return false;
        *step = -k;
        return true;
    }
    if (in->opcode == OP_LEA && is_a7(in->dst)) {
        if (!a7_offset(in->src, &k)) return false;
        *step = -k;
        return true;
    }
    if (in->opcode == OP_MOVEM || in->opcode == OP_LINK || in->opcode == OP_UNLK) return false;
    if ((value_regs(in->src) & areg_bit(7)) && (value_regs(in->dst) & areg_bit(7))) return false;
    for (const AddrMode* op : {in->src, in->dst}) {
        if (!op || !(value_regs(op) & areg_bit(7))) continue;
        int bytes = in->size == SZ_BYTE ? 1 : in->size == SZ_WORD ? 2 : 4;
        if (op->kind == AM_PREDEC && op == in->dst && in->size != SZ_BYTE) *step += bytes;
        else if (op->kind == AM_POSTINC && op == in->src && in->size != SZ_BYTE) *step -= bytes;
        else if (!a7_offset(op, &k) || k < 0 || k + bytes > depth) return false;
    }
    return true;
}

// `movem.l (a7)+,R; B; movem.l R,-(a7)`: the restore and the save go when
// B is a straight run that names no register of R and uses a7 only for
// pushes, pops and calls that leave it where the restore left it (so the
// saved words stay where they were, under B's pushes). R then keeps what
// the code before the restore left in it through B, and the restore after
// the save still brings back the words saved first. The registers of R
// must be ones a call keeps (not d0-d2, a0, a1, a6 or a7). Two framed
// copies side by side meet so.
bool rule_join_saves(Instruction* restore) {
    RegSet regs = mask_regs(restore);
    if (!regs || (regs & (TEMP_REGS | areg_bit(6) | areg_bit(7))) || restore->size != SZ_LONG) return false;
    int depth = 0;
    for (Instruction* in = restore->next; in; in = in->next) {
        if (in->opcode == OP_LABEL || is_branch(in->opcode) || in->opcode == OP_RTS ||
            in->opcode == OP_JMP || in->opcode == OP_DC || is_switch_call(in))
            return false;
        if (is_save(in)) {
            if (depth != 0 || in->size != SZ_LONG || mask_regs(in) != regs) return false;
            unlink_instruction(restore);
            unlink_instruction(in);
            return true;
        }
        if ((value_regs(in->src) | value_regs(in->dst)) & regs) return false;
        int step;
        if (!stack_step(in, depth, &step)) return false;
        depth += step;
        if (depth < 0) return false;
    }
    return false;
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
// (the calls that skip a self call's entry test), what no walk follows;
// no frame linked but by the first entry, none unlinked but just before a
// return. The rules see a change of a7 or a6 in the operands that name
// them, which a link or unlink of a copy's frame does not.
bool copies_refoldable() {
    for (const Instruction* in = instruction_list.head; in; in = in->next) {
        if (in->opcode == OP_JSR && in->src && in->src->kind == AM_ABS &&
            (!in->src->expr || in->src->expr->kind != EX_NAME_ADDRESS))
            return false;
        if ((in->opcode == OP_LINK && in != instruction_list.head) ||
            (in->opcode == OP_UNLK && (!in->next || in->next->opcode != OP_RTS)))
            return false;
    }
    return true;
}

void join_copy_stack_uses() {
    for (Instruction* in = instruction_list.head; in;) {
        Instruction* next = in->next;
        // An unlinked restore still names its old next.
        if (is_restore(in)) rule_join_saves(in);
        else next = rule_combine_memory_adds(in);
        in = next;
    }
}
