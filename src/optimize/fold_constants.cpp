// Operations on a constant just loaded (-O), as inlined bodies and
// narrow results leave them: `move.l #300,d0; ext.w d0; ext.l d0` is
// `move.l #44,d0`. The load takes the result when the next entry works on
// its register alone with a constant or by itself: ext.w, ext.l, neg.l,
// not.l, add.l/sub.l/and.l/or.l/eor.l #j, asl.l/asr.l #j, muls #j. Where
// the operation sets the flags otherwise than a `move.l` of its result
// would (ext.w on the word, the carry and overflow of add, sub, neg and
// the shifts) they must be unread after it. It never fires on a load of
// part of the register.
#include "optimize/flow.h"
#include "optimize/rules.h"

namespace {

bool whole_constant_load(const Instruction* in, int32_t* k) {
    if (in->opcode != OP_MOVE && in->opcode != OP_MOVEQ) return false;
    if (in->opcode == OP_MOVE && in->size != SZ_LONG && in->size != SZ_NONE) return false;
    return in->dst && in->dst->kind == AM_DREG && constant_immediate(in->src, k);
}

bool on_register(const AddrMode* op, int reg) { return op && op->kind == AM_DREG && op->reg == reg; }

// The value `op` leaves in the register from `k`, and whether its flags
// are those of a move of that value.
bool fold(const Instruction* op, int reg, int32_t k, int32_t* result, bool* same_flags) {
    uint32_t u = static_cast<uint32_t>(k);
    int32_t j = 0;
    bool unary = op->opcode == OP_EXT || op->opcode == OP_NEG || op->opcode == OP_NOT;
    if (unary ? !on_register(op->src, reg) : (!on_register(op->dst, reg) || !constant_immediate(op->src, &j)))
        return false;
    uint32_t uj = static_cast<uint32_t>(j);
    *same_flags = true;
    switch (op->opcode) {
    case OP_EXT:
        if (op->size == SZ_LONG) {
            *result = static_cast<int16_t>(u & 0xffff);
            return true;
        }
        *same_flags = false;
        *result = static_cast<int32_t>((u & 0xffff0000u) |
                                       (static_cast<uint16_t>(static_cast<int8_t>(u & 0xff))));
        return op->size == SZ_WORD;
    case OP_MULS:
        *result = static_cast<int16_t>(u & 0xffff) * static_cast<int16_t>(uj & 0xffff);
        return true;
    default: break;
    }
    if (op->size != SZ_LONG) return false;
    switch (op->opcode) {
    case OP_NEG: *same_flags = false; *result = static_cast<int32_t>(0u - u); return true;
    case OP_NOT: *result = static_cast<int32_t>(~u); return true;
    case OP_ADD: case OP_ADDI: case OP_ADDQ:
        *same_flags = false; *result = static_cast<int32_t>(u + uj); return true;
    case OP_SUB: case OP_SUBI: case OP_SUBQ:
        *same_flags = false; *result = static_cast<int32_t>(u - uj); return true;
    case OP_AND: *result = static_cast<int32_t>(u & uj); return true;
    case OP_OR: *result = static_cast<int32_t>(u | uj); return true;
    case OP_EOR: *result = static_cast<int32_t>(u ^ uj); return true;
    case OP_ASL:
        *same_flags = false;
        *result = static_cast<int32_t>(u << j);
        return j >= 1 && j <= 8;
    case OP_ASR:
        *same_flags = false;
        *result = k >> j;
        return j >= 1 && j <= 8;
    default: return false;
    }
}

bool fold_next(Instruction* in) {
    int32_t k, result;
    bool same_flags;
    Instruction* op = in->next;
    if (!op || op->opcode == OP_LABEL || !whole_constant_load(in, &k) ||
        !fold(op, in->dst->reg, k, &result, &same_flags))
        return false;
    if (!same_flags && !flags_unread_after(op)) return false;
    in->opcode = OP_MOVE;
    in->size = SZ_LONG;
    in->src = immediate_operand(result);
    unlink_instruction(op);
    return true;
}

}  // namespace

bool fold_constant_operations() {
    bool changed = false;
    // Only a load can fold the entry after it.
    for (Instruction* in = instruction_list.head; in; in = in->next)
        if (in->opcode == OP_MOVE || in->opcode == OP_MOVEQ)
            while (fold_next(in)) changed = true;
    return changed;
}
