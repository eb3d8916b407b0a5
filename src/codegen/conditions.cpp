// Comparisons, the two conditional-jump generators used by the tests of the
// statements, and the 0/1 value of a comparison or logical operator.
#include "codegen/conditions.h"

#include "codegen/branch_regions.h"
#include "codegen/expr_codegen.h"
#include "codegen/temporaries.h"
#include "output/asm_writer.h"

namespace {

// The branch taken when a comparison holds, and the one taken when it fails.
struct BranchPair {
    int kind;
    int on_true;
    int on_false;
};

constexpr BranchPair COMPARISONS[] = {
    {EX_EQ, OP_BEQ, OP_BNE},  {EX_NE, OP_BNE, OP_BEQ},  {EX_LT, OP_BLT, OP_BGE},
    {EX_LE, OP_BLE, OP_BGT},  {EX_GT, OP_BGT, OP_BLE},  {EX_GE, OP_BGE, OP_BLT},
    {EX_ULT, OP_BLO, OP_BHS}, {EX_ULE, OP_BLS, OP_BHI}, {EX_UGT, OP_BHI, OP_BLS},
    {EX_UGE, OP_BHS, OP_BLO},
};

const BranchPair* comparison_branches(int kind) {
    for (const BranchPair& p : COMPARISONS)
        if (p.kind == kind)
            return &p;
    return nullptr;
}

void emit_branch(int opcode, int label) {
    emit_instruction(opcode, SZ_NONE, label_operand(label), nullptr);
}

// A value used as a condition: tested against zero in its natural size.
// A 68000 cannot test an immediate, so a constant goes through a register.
void gen_test(ExprNode* node, int opcode, int label) {
    int s = natural_size(node);
    AddrMode* v = gen_expr(node, REQ_DREG | REQ_AREG | REQ_MEMORY, s);
    if (v)
        emit_instruction(OP_TST, s, v, nullptr);
    release_temp(v);
    emit_branch(opcode, label);
}

// Shared by both jump generators: `when_true` says on which outcome of the
// condition the branch to `label` is taken.
void gen_jump(ExprNode* node, int label, bool when_true) {
    if (!node)
        return;
    if (const BranchPair* p = comparison_branches(node->kind)) {
        gen_compare(node);
        emit_branch(when_true ? p->on_true : p->on_false, label);
        return;
    }
    switch (node->kind) {
    case EX_NOT:
        gen_jump(node->left, label, !when_true);
        return;
    case EX_LOGAND:
    case EX_LOGOR: {
        // Branching when `a && b` holds, or when `a || b` fails, needs a
        // label behind the second test for the early exit of the first;
        // the other two forms send both tests to the same label. The
        // second test runs only on the paths the first one lets through.
        bool needs_exit = (node->kind == EX_LOGAND) == when_true;
        int exit = 0;
        auto first = [&] {
            if (needs_exit) {
                exit = next_label++;
                gen_jump(node->left, exit, !when_true);
            } else {
                gen_jump(node->left, label, when_true);
            }
        };
        auto second = [&] {
            gen_jump(node->right, label, when_true);
            if (needs_exit)
                emit_label(exit);
        };
        guard_conditional_code(node, first, second);
        return;
    }
    default:
        gen_test(node, when_true ? OP_BNE : OP_BEQ, label);
    }
}

}  // namespace

void gen_compare(ExprNode* node) {
    int s = natural_size(node);
    AddrMode* l = gen_expr(node->left, 3, s);
    AddrMode* r = gen_expr(node->right, 15, s);
    restore_temp(l);
    if (l && r)
        emit_instruction(OP_CMP, s, r, l);
    release_temp(r);
    release_temp(l);
}

void gen_true_jump(ExprNode* node, int label) { gen_jump(node, label, true); }

void gen_false_jump(ExprNode* node, int label) { gen_jump(node, label, false); }

AddrMode* gen_truth_value(ExprNode* node) {
    int if_false = next_label;
    int done = next_label + 1;
    next_label += 2;
    gen_false_jump(node, if_false);
    // Claimed behind the branch: when the claim saves an older temporary,
    // the path through the false label must save it as well.
    bool claim_saves = data_temp_count > data_temp_high;
    AddrMode* d = alloc_data_temp();
    emit_instruction(OP_MOVEQ, SZ_NONE, immediate_operand(1), d);
    emit_branch(OP_BRA, done);
    emit_label(if_false);
    if (claim_saves)
        push_temp(d->reg, AM_DREG);
    emit_instruction(OP_CLR, SZ_LONG, d, nullptr);
    emit_label(done);
    return d;
}

bool same_operand(const AddrMode* a, const AddrMode* b) {
    if (!a || !b || a->kind != b->kind || a->reg != b->reg)
        return false;
    switch (a->kind) {
    case AM_DREG:
    case AM_AREG:
    case AM_POSTINC:
    case AM_PREDEC: return true;
    default: return false;
    }
}
