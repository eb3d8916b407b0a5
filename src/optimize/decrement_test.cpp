// A count tested before its decrement (-O), as `while (n--)` and
// `while (n-- > 0)` are written:
//     move.l dN,dT; sub.l #1,dN; tst.l dT; bne L   (or cmp.l #0,dT)
// The subtraction sets the flags as `cmp.l #1` of the old value would, so
// the test of the old value against 0 is the branch on them: `bne` (old
// not 0) is `bhs` (old at least 1, unsigned), `beq` is `blo`, `bgt` is
// `bge`, `ble` is `blt`; the copy and the test go. It must not fire when
// dT is read after the branch on either way, when the flags are read
// there, or for a test the flags of a subtraction of 1 cannot tell.
#include "optimize/flow.h"
#include "optimize/rules.h"

namespace {

int branch_on_decrement(int opcode) {
    switch (opcode) {
    case OP_BNE: return OP_BHS;
    case OP_BEQ: return OP_BLO;
    case OP_BGT: return OP_BGE;
    case OP_BLE: return OP_BLT;
    default: return -1;
    }
}

bool is_dreg_op(const AddrMode* op) { return op && op->kind == AM_DREG; }

// `tst.l dT`, or `cmp.l #0,dT` as the code generator writes it.
bool tests_register(const Instruction* in, int reg) {
    int32_t k;
    if (in->size != SZ_LONG) return false;
    if (in->opcode == OP_TST) return is_dreg_op(in->src) && in->src->reg == reg;
    return (in->opcode == OP_CMP || in->opcode == OP_CMPI) && constant_immediate(in->src, &k) &&
           k == 0 && is_dreg_op(in->dst) && in->dst->reg == reg;
}

// The rule past its first test (apart: the test alone is made for every
// move the walks pass).
[[gnu::noinline]] bool decrement_test_shape(Instruction* in) {
    int32_t k;
    int count = in->src->reg, temp = in->dst->reg;
    Instruction* sub = in->next;
    Instruction* test = sub ? sub->next : nullptr;
    Instruction* branch = test ? test->next : nullptr;
    bool subtract = sub && (sub->opcode == OP_SUB || sub->opcode == OP_SUBQ || sub->opcode == OP_SUBI);
    if (count == temp || !branch || !subtract || sub->size != SZ_LONG ||
        !constant_immediate(sub->src, &k) || k != 1 || !is_dreg_op(sub->dst) ||
        sub->dst->reg != count || !tests_register(test, temp))
        return false;
    int opcode = branch_on_decrement(branch->opcode);
    const Instruction* target = label_entry(branch_target(branch));
    if (opcode < 0 || !target || !flags_unread_after(branch) || !flags_unread_after(target) ||
        !dead_after(branch, dreg_bit(temp)) || !dead_after(target, dreg_bit(temp)))
        return false;
    branch->opcode = static_cast<Opcode>(opcode);
    unlink_instruction(test);
    unlink_instruction(in);
    return true;
}

}  // namespace

bool rule_decrement_test(Instruction* in) {
    if (in->opcode != OP_MOVE || in->size != SZ_LONG || !is_dreg_op(in->src) || !is_dreg_op(in->dst))
        return false;
    return decrement_test_shape(in);
}
