// Two constant adds or subtracts in a row on one register.
#include "optimize/rules.h"
#include "optimize/flow.h"

namespace {

// The amount `in` adds to its register (a subtract adds the negation),
// sign-extended from its size as an address register takes it.
bool added_constant(const Instruction* in, int reg, int64_t* amount) {
    int32_t k = 0;
    bool add = in->opcode == OP_ADD || in->opcode == OP_ADDI || in->opcode == OP_ADDQ;
    bool sub = in->opcode == OP_SUB || in->opcode == OP_SUBI || in->opcode == OP_SUBQ;
    if ((!add && !sub) || reg_number(in->dst) != reg || !constant_immediate(in->src, &k)) return false;
    if (in->size == SZ_WORD) k = static_cast<int16_t>(k);
    else if (in->size != SZ_LONG) return false;
    *amount = add ? k : -static_cast<int64_t>(k);
    return true;
}

}  // namespace

// `add #a,R; sub #b,R` (any mix of adds and subtracts by constants) becomes
// one `add.l #a-b,R`, or goes when a-b is 0. For a data register only at
// long size and when the flags of the second are not read (the sum's
// carry and overflow are not the pair's); an address register takes any
// size and sets no flags.
bool rule_combine_constant_adds(Instruction* in) {
    int reg = reg_number(in->dst);
    Instruction* next = in->next;
    int64_t a = 0, b = 0;
    if (reg < 0 || reg == 15 || !next || !added_constant(in, reg, &a) || !added_constant(next, reg, &b))
        return false;
    bool data = reg < 8;
    if (data && (in->size != SZ_LONG || next->size != SZ_LONG || !flags_unread_after(next))) return false;
    int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(a + b));
    unlink_instruction(next);
    if (sum == 0) {
        unlink_instruction(in);
        return true;
    }
    in->opcode = OP_ADD;
    in->size = SZ_LONG;
    in->src = immediate_operand(sum);
    return true;
}
