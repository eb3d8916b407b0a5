// An exclusive or with a constant (-O): the code generator loads the
// constant into a temporary first (`move #3,d1; eor.l d1,d0`), as the
// register form of `eor` needs; `eor.l #3,d0` does the same in one
// instruction and sets the flags the same way. It must not fire when the
// temporary is read afterwards, or when the constant does not fit a byte
// or word `eor`.
#include "optimize/flow.h"
#include "optimize/rules.h"

namespace {

bool fits_size(int32_t value, int size) {
    if (size == SZ_BYTE) return value >= -128 && value <= 255;
    if (size == SZ_WORD) return value >= -32768 && value <= 65535;
    return size == SZ_LONG;
}

}  // namespace

bool rule_eor_immediate(Instruction* in) {
    int32_t value;
    if ((in->opcode != OP_MOVE && in->opcode != OP_MOVEQ) || !in->dst || in->dst->kind != AM_DREG ||
        !constant_immediate(in->src, &value))
        return false;
    // The load sets all of the register: moveq, or a move unsized or long.
    if (in->opcode == OP_MOVE && in->size != SZ_LONG && in->size != SZ_NONE) return false;
    Instruction* eor = in->next;
    int temp = in->dst->reg;
    if (!eor || eor->opcode != OP_EOR || !eor->src || eor->src->kind != AM_DREG ||
        eor->src->reg != temp || !eor->dst || (value_regs(eor->dst) & dreg_bit(temp)) ||
        !fits_size(value, eor->size) || !dead_after(eor, dreg_bit(temp)))
        return false;
    eor->src = in->src;
    unlink_instruction(in);
    return true;
}
