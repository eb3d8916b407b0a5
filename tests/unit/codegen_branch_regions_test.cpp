// Code that runs on only some paths (arms of ?:, second operands of && and
// ||, the value register of a truth value) while temporaries are live: every
// path must leave the same values saved on the stack where the paths join.
#include "codegen_fixture.h"

namespace cgtest {
namespace {

struct Row {
    const char* name;
    ExprNode* (*tree)();
    const char* expected;
    int next_label;
};

class RegionTest : public CodeTest {
protected:
    void run_rows(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            SetUp();
            release_temp(gen_expr(row.tree(), 47, 4));
            EXPECT_EQ(code(), row.expected);
            expect_temps_free();
            EXPECT_EQ(next_label, row.next_label);
        }
    }
};

TEST_F(RegionTest, SaveMovesBeforeTheBranches) {
    run_rows({
        // x waits in d0; the call in the then arm would save it on that
        // path only, yet the pop before the add runs on both.
        {"call in an arm of ?:",
         [] {
             ExprNode* arms = N(EX_SEQUENCE, call("f", {}), C(0));
             return N(EX_ADD, GL("x"), N(EX_CONDITIONAL, GL("y"), arms));
         },
         "\tmove.l\tx,d0\n\tmove.l\td0,-(a7)\n\ttst.l\ty\n\tbeq\tt_L100\n"
         "\tjsr\tf\n\tmove.l\td0,d1\n\tbra\tt_L101\nt_L100:\n\tmove.l\t#0,d1\nt_L101:\n"
         "\tmove.l\t(a7)+,d0\n\tadd.l\td1,d0\n",
         102},
        {"call as the second operand of &&",
         [] { return N(EX_ADD, GL("x"), N(EX_LOGAND, GL("y"), call("f", {}))); },
         "\tmove.l\tx,d0\n\tmove.l\td0,-(a7)\n\ttst.l\ty\n\tbeq\tt_L100\n"
         "\tjsr\tf\n\tmove.l\td0,d1\n\ttst.l\td1\n\tbeq\tt_L100\n"
         "\tmove\t#1,d1\n\tbra\tt_L101\nt_L100:\n\tclr.l\td1\nt_L101:\n"
         "\tmove.l\t(a7)+,d0\n\tadd.l\td1,d0\n",
         102},
        // The inner ?: saves y before its own branch; the outer one saves x
        // before the outer branch, on its second generation at once.
        {"nested ?: with calls",
         [] {
             ExprNode* inner = N(EX_CONDITIONAL, GL("c2"),
                                    N(EX_SEQUENCE, call("f", {}), C(1)));
             ExprNode* arms = N(EX_SEQUENCE, N(EX_ADD, GL("y"), inner), C(2));
             return N(EX_ADD, GL("x"), N(EX_CONDITIONAL, GL("c1"), arms));
         },
         "\tmove.l\tx,d0\n\tmove.l\td0,-(a7)\n\ttst.l\tc1\n\tbeq\tt_L100\n"
         "\tmove.l\ty,d1\n\tmove.l\td1,-(a7)\n\ttst.l\tc2\n\tbeq\tt_L102\n"
         "\tjsr\tf\n\tmove.l\td0,d2\n\tbra\tt_L103\nt_L102:\n\tmove.l\t#1,d2\nt_L103:\n"
         "\tmove.l\t(a7)+,d1\n\tadd.l\td2,d1\n\tbra\tt_L101\nt_L100:\n\tmove.l\t#2,d1\nt_L101:\n"
         "\tmove.l\t(a7)+,d0\n\tadd.l\td1,d0\n",
         104},
        // Both || need the save; the outer one generates the whole nest
        // again once, with one save at its start.
        {"call at the end of a right-nested ||",
         [] {
             ExprNode* inner = N(EX_LOGOR, GL("z"), call("f", {}));
             return N(EX_ADD, GL("x"), N(EX_LOGOR, GL("y"), inner));
         },
         "\tmove.l\tx,d0\n\tmove.l\td0,-(a7)\n\ttst.l\ty\n\tbne\tt_L102\n"
         "\ttst.l\tz\n\tbne\tt_L103\n\tjsr\tf\n\tmove.l\td0,d1\n\ttst.l\td1\n\tbeq\tt_L100\n"
         "t_L103:\nt_L102:\n\tmove\t#1,d1\n\tbra\tt_L101\nt_L100:\n\tclr.l\td1\nt_L101:\n"
         "\tmove.l\t(a7)+,d0\n\tadd.l\td1,d0\n",
         104},
    });
}

TEST_F(RegionTest, UnchangedWhereNoPathSavesAlone) {
    run_rows({
        {"nothing live: the call's save is empty",
         [] { return N(EX_CONDITIONAL, GL("y"), N(EX_SEQUENCE, call("f", {}), C(0))); },
         "\ttst.l\ty\n\tbeq\tt_L100\n\tjsr\tf\n\tbra\tt_L101\nt_L100:\n\tmove.l\t#0,d0\nt_L101:\n",
         102},
        {"call as the first operand of && runs on every path",
         [] { return N(EX_ADD, GL("x"), N(EX_LOGAND, call("f", {}), GL("y"))); },
         "\tmove.l\tx,d0\n\tmove.l\td0,-(a7)\n\tjsr\tf\n\tmove.l\td0,d1\n\ttst.l\td1\n"
         "\tbeq\tt_L100\n\ttst.l\ty\n\tbeq\tt_L100\n"
         "\tmove\t#1,d1\n\tbra\tt_L101\nt_L100:\n\tclr.l\td1\nt_L101:\n"
         "\tmove.l\t(a7)+,d0\n\tadd.l\td1,d0\n",
         102},
        {"arms that fit the free registers",
         [] {
             ExprNode* arms = N(EX_SEQUENCE, N(EX_ADD, GL("y"), GL("z")), C(0));
             return N(EX_ADD, GL("x"), N(EX_CONDITIONAL, GL("c"), arms));
         },
         "\tmove.l\tx,d0\n\ttst.l\tc\n\tbeq\tt_L100\n\tmove.l\ty,d1\n\tadd.l\tz,d1\n"
         "\tbra\tt_L101\nt_L100:\n\tmove.l\t#0,d1\nt_L101:\n\tadd.l\td1,d0\n",
         102},
    });
}

// Three data temporaries live and a comparison of register variables: the
// value register is claimed behind the branch and saves d0 there, so the
// path through the false label saves it too.
TEST_F(RegionTest, TruthValueClaimSavesOnBothPaths) {
    run_rows({
        {"truth value needing a fourth data register",
         [] {
             ExprNode* lt = N(EX_LT, REG(3), REG(4));
             return N(EX_ADD, GL("x"),
                         N(EX_ADD, GL("y"), N(EX_ADD, GL("z"), lt)));
         },
         "\tmove.l\tx,d0\n\tmove.l\ty,d1\n\tmove.l\tz,d2\n\tcmp.l\td4,d3\n\tbge\tt_L100\n"
         "\tmove.l\td0,-(a7)\n\tmove\t#1,d0\n\tbra\tt_L101\n"
         "t_L100:\n\tmove.l\td0,-(a7)\n\tclr.l\td0\nt_L101:\n"
         "\tadd.l\td0,d2\n\tadd.l\td2,d1\n\tmove.l\t(a7)+,d0\n\tadd.l\td1,d0\n",
         102},
    });
}

}  // namespace
}  // namespace cgtest
