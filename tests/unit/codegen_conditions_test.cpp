// Comparisons, the true and false jumps, truth values and same_operand.
#include "codegen_fixture.h"
#include "codegen/conditions.h"

namespace cgtest {
namespace {

using ConditionTest = CodeTest;

// x compared with y: the left operand is loaded into a register, the right
// one stays in memory; then the branch of the table.
TEST_F(ConditionTest, ComparisonBranches) {
    struct Row {
        int kind;
        const char* on_true;
        const char* on_false;
    };
    // Signed and unsigned kinds need different branches after the same cmp. With x = -1 and y = 1,
    // blt is taken but blo is not, since x read as unsigned is 0xFFFFFFFF.
    const Row rows[] = {
        {EX_EQ, "beq", "bne"}, {EX_NE, "bne", "beq"}, {EX_LT, "blt", "bge"},
        {EX_LE, "ble", "bgt"}, {EX_GT, "bgt", "ble"}, {EX_GE, "bge", "blt"},
        {EX_ULT, "blo", "bhs"}, {EX_ULE, "bls", "bhi"}, {EX_UGT, "bhi", "bls"},
        {EX_UGE, "bhs", "blo"},
    };
    // cmp.l y,d0 sets the flags from d0 minus y, so with the left operand in the register the
    // branches match the operators as written.
    const std::string compare = "\tmove.l\tx,d0\n\tcmp.l\ty,d0\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        for (bool when_true : {true, false}) {
            SetUp();
            ExprNode* n = N(row.kind, GL("x"), GL("y"));
            if (when_true)
                gen_true_jump(n, 50);
            else
                gen_false_jump(n, 50);
            std::string branch = when_true ? row.on_true : row.on_false;
            EXPECT_EQ(code(), compare + "\t" + branch + "\tt_L50\n");
            expect_temps_free();
            // A comparison jumps straight to the label it is given and takes none of its own.
            EXPECT_EQ(next_label, 100);
        }
    }
}

// The comparison takes the width of its operands, so the constant 1 beside a char gives cmp.b.
// EX_NOT emits nothing itself: it hands its operand to the opposite jump, which is why a false
// jump on !(x < y) ends in blo and not bhs.
TEST_F(ConditionTest, ComparisonSizesAndOperands) {
    struct Row {
        const char* name;
        ExprNode* (*tree)();
        bool when_true;
        const char* expected;
    };
    const Row rows[] = {
        {"chars compare as bytes", [] { return N(EX_EQ, GB("c"), C(1)); }, false,
         "\tmove.b\tc,d0\n\tcmp.b\t#1,d0\n\tbne\tt_L50\n"},
        {"register variable used as it is", [] { return N(EX_GT, REG(3), C(0)); }, true,
         "\tcmp.l\t#0,d3\n\tbgt\tt_L50\n"},
        {"truth test of a char is a byte tst", [] { return GB("c"); }, true,
         "\ttst.b\tc\n\tbne\tt_L50\n"},
        {"truth test of a long is a long tst", [] { return GL("x"); }, false,
         "\ttst.l\tx\n\tbeq\tt_L50\n"},
        {"not turns a true jump into a false one", [] { return N(EX_NOT, GL("x")); }, true,
         "\ttst.l\tx\n\tbeq\tt_L50\n"},
        {"not turns a false jump into a true one",
         [] { return N(EX_NOT, N(EX_ULT, GL("x"), GL("y"))); }, false,
         "\tmove.l\tx,d0\n\tcmp.l\ty,d0\n\tblo\tt_L50\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        if (row.when_true)
            gen_true_jump(row.tree(), 50);
        else
            gen_false_jump(row.tree(), 50);
        EXPECT_EQ(code(), row.expected);
        expect_temps_free();
    }
}

// && and ||: which forms need a label of their own, and where it goes.
TEST_F(ConditionTest, LogicalJumps) {
    struct Row {
        const char* name;
        ExprNode* (*tree)();
        bool when_true;
        const char* expected;
        // How far next_label moves past the 100 it holds after SetUp.
        int labels_taken;
    };
    // An extra label is needed where the first operand alone can rule out the jump: in a true jump
    // of &&, a false x has to skip the test of y. In the last row the outer || takes 100 as its
    // exit and the inner && takes 101. With x = 1, y = 0, z = 1, control falls to t_L101, tests z
    // and falls on past t_L100, so t_L50 is not reached.
    const Row rows[] = {
        {"true jump of a && b", [] { return N(EX_LOGAND, GL("x"), GL("y")); }, true,
         "\ttst.l\tx\n\tbeq\tt_L100\n\ttst.l\ty\n\tbne\tt_L50\nt_L100:\n", 1},
        {"false jump of a && b", [] { return N(EX_LOGAND, GL("x"), GL("y")); }, false,
         "\ttst.l\tx\n\tbeq\tt_L50\n\ttst.l\ty\n\tbeq\tt_L50\n", 0},
        {"true jump of a || b", [] { return N(EX_LOGOR, GL("x"), GL("y")); }, true,
         "\ttst.l\tx\n\tbne\tt_L50\n\ttst.l\ty\n\tbne\tt_L50\n", 0},
        {"false jump of a || b", [] { return N(EX_LOGOR, GL("x"), GL("y")); }, false,
         "\ttst.l\tx\n\tbne\tt_L100\n\ttst.l\ty\n\tbeq\tt_L50\nt_L100:\n", 1},
        {"false jump of (a && b) || c",
         [] {
             return N(EX_LOGOR, N(EX_LOGAND, GL("x"), GL("y")), GL("z"));
         },
         false,
         "\ttst.l\tx\n\tbeq\tt_L101\n\ttst.l\ty\n\tbne\tt_L100\nt_L101:\n"
         "\ttst.l\tz\n\tbeq\tt_L50\nt_L100:\n",
         2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        if (row.when_true)
            gen_true_jump(row.tree(), 50);
        else
            gen_false_jump(row.tree(), 50);
        EXPECT_EQ(code(), row.expected);
        EXPECT_EQ(next_label, 100 + row.labels_taken);
    }
}

// With no condition, neither a branch nor a label is produced, so control simply falls through.
TEST_F(ConditionTest, NullConditionEmitsNothing) {
    gen_true_jump(nullptr, 50);
    gen_false_jump(nullptr, 50);
    EXPECT_EQ(instruction_list.head, nullptr);
    EXPECT_EQ(next_label, 100);
}

// A false jump goes to the first of two labels; the fall-through path gets the move of #1 and the
// other path the clr. Both labels are taken before the operands are generated, so the one || needs
// is 102. In the last row the comparison has given d1 back before the value claims a register, so
// the value lands there while x stays in d0.
TEST_F(ConditionTest, TruthValues) {
    struct Row {
        const char* name;
        ExprNode* (*tree)();
        const char* expected;
    };
    const Row rows[] = {
        {"comparison", [] { return N(EX_LT, GL("x"), GL("y")); },
         "\tmove.l\tx,d0\n\tcmp.l\ty,d0\n\tbge\tt_L100\n"
         "\tmove\t#1,d0\n\tbra\tt_L101\nt_L100:\n\tclr.l\td0\nt_L101:\n"},
        {"logical or: its own label comes after the value's two",
         [] { return N(EX_LOGOR, GL("x"), GL("y")); },
         "\ttst.l\tx\n\tbne\tt_L102\n\ttst.l\ty\n\tbeq\tt_L100\nt_L102:\n"
         "\tmove\t#1,d0\n\tbra\tt_L101\nt_L100:\n\tclr.l\td0\nt_L101:\n"},
        {"logical not", [] { return N(EX_NOT, GL("x")); },
         "\ttst.l\tx\n\tbne\tt_L100\n\tmove\t#1,d0\n\tbra\tt_L101\nt_L100:\n\tclr.l\td0\nt_L101:\n"},
        {"beside a live temporary the value lands in d1",
         [] { return N(EX_ADD, GL("x"), N(EX_EQ, GL("y"), GL("z"))); },
         "\tmove.l\tx,d0\n\tmove.l\ty,d1\n\tcmp.l\tz,d1\n\tbne\tt_L100\n"
         "\tmove\t#1,d1\n\tbra\tt_L101\nt_L100:\n\tclr.l\td1\nt_L101:\n\tadd.l\td1,d0\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        release_temp(gen_expr(row.tree(), 47, 4));
        EXPECT_EQ(code(), row.expected);
        expect_temps_free();
    }
}

TEST_F(ConditionTest, SameOperand) {
    // Builds an operand with just kind and reg set, the two fields the rows vary.
    auto make = [](int kind, int reg) {
        AddrMode* op = pool_new<AddrMode>();
        op->kind = static_cast<AddrModeKind>(kind);
        op->reg = static_cast<uint8_t>(reg);
        return op;
    };
    struct Row {
        int kind_a, reg_a, kind_b, reg_b;
        bool same;
    };
    // The memory and immediate kinds count as different even when both fields match, because kind
    // and reg may not tell two operands apart: -4(a6) and -8(a6) are both AM_DISP on register 6.
    // d0 and a0 share the number 0 but not the kind.
    const Row rows[] = {
        {AM_DREG, 1, AM_DREG, 1, true},       {AM_AREG, 0, AM_AREG, 0, true},
        {AM_POSTINC, 7, AM_POSTINC, 7, true}, {AM_PREDEC, 7, AM_PREDEC, 7, true},
        {AM_DREG, 1, AM_DREG, 2, false},      {AM_DREG, 0, AM_AREG, 0, false},
        {AM_IND, 0, AM_IND, 0, false},        {AM_DISP, 6, AM_DISP, 6, false},
        {AM_ABS, 0, AM_ABS, 0, false},        {AM_IMM, 0, AM_IMM, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.kind_a << "/" << r.reg_a << " vs " << r.kind_b
                                        << "/" << r.reg_b);
        EXPECT_EQ(same_operand(make(r.kind_a, r.reg_a), make(r.kind_b, r.reg_b)), r.same);
    }
    AddrMode* d0 = make(AM_DREG, 0);
    // A null operand matches nothing, not even another null.
    EXPECT_FALSE(same_operand(d0, nullptr));
    EXPECT_FALSE(same_operand(nullptr, d0));
    EXPECT_FALSE(same_operand(nullptr, nullptr));
}

}  // namespace
}  // namespace cgtest
