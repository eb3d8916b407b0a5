// The loops the -O loop rules work on: a branch back to a label passed
// before closes one, a branch forward does not, and nested loops come
// outer first.
#include <vector>
#include "codegen/instructions.h"
#include "optimize/flow.h"
#include "optimize/loops.h"
#include "optimize_fixture.h"

using namespace opttest;

namespace {

class OptLoops : public ::testing::Test {
protected:
    void SetUp() override { fresh_writer(); }
    void TearDown() override { fresh_writer(); }
};

// `add.l #1,dN; cmp.l #5,dN; bcc L`: one turn of a counted loop.
void count_to_five(int reg, int branch, int label) {
    op(OP_ADD, SZ_LONG, imm(1), d(reg));
    op(OP_CMP, SZ_LONG, imm(5), d(reg));
    op(branch, SZ_NONE, label_operand(label));
}

struct Case {
    const char* name;
    void (*emit)();
    std::vector<int> heads;  // the labels at the loops' tops, in order
};

TEST_F(OptLoops, BackBranchesCloseLoopsOuterFirst) {
    const Case cases[] = {
        {"a branch back", [] {
             op(OP_MOVE, SZ_LONG, imm(0), d(0));
             emit_label(1);
             count_to_five(0, OP_BLT, 1);
             op(OP_RTS, SZ_NONE, nullptr);
         }, {1}},
        {"a branch forward", [] {
             op(OP_MOVE, SZ_LONG, imm(0), d(0));
             count_to_five(0, OP_BEQ, 1);
             op(OP_ADD, SZ_LONG, imm(2), d(0));
             emit_label(1);
             op(OP_RTS, SZ_NONE, nullptr);
         }, {}},
        {"a loop inside a loop", [] {
             op(OP_MOVE, SZ_LONG, imm(0), d(0));
             emit_label(1);
             op(OP_MOVE, SZ_LONG, imm(0), d(1));
             emit_label(2);
             count_to_five(1, OP_BLT, 2);
             count_to_five(0, OP_BLT, 1);
             op(OP_RTS, SZ_NONE, nullptr);
         }, {1, 2}},
    };
    for (const Case& c : cases) {
        fresh_writer();
        c.emit();
        build_label_map();
        std::vector<int> heads;
        for (const LoopRange& loop : find_simple_loops()) {
            ASSERT_EQ(loop.head->opcode, OP_LABEL) << c.name;
            ASSERT_TRUE(is_branch(loop.back->opcode)) << c.name;
            heads.push_back(static_cast<int>(loop.head->label));
        }
        EXPECT_EQ(heads, c.heads) << c.name;
    }
}

}  // namespace
