// Plain and compound assignments, postfix steps and ?: on hand-built trees.
// Locals: a long at -4(a6), a pointer at -8(a6). Globals: long x y z, char c,
// short s. Register variables: d3 (3) and a2 (10).
#include <functional>

#include "codegen_fixture.h"
#include "codegen/assignments.h"

namespace cgtest {
namespace {

struct Case {
    const char* name;
    // This is a builder and not a finished tree: run_cases calls it after SetUp, so the nodes
    // belong to the state that this row starts from.
    std::function<ExprNode*()> tree;
    // In the assignment and postfix tables, 47 stands where the code may stop at the store or
    // step; the other requests also want the value, and 2 gets it in an address register.
    int request;
    // Width in bytes wanted for the value, which may differ from the target's: with a char target
    // and 4, the store is still move.b and the value is widened separately.
    int size;
    const char* expected;
};

class AssignTest : public CodeTest {
protected:
    void run_cases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Google Test calls SetUp once per test, so the loop repeats it for each row.
            // Otherwise code() would still hold earlier rows, and the second ?: row could not
            // expect its labels to start at 100 again.
            SetUp();
            // The caller owns the register of the returned operand. Giving it back here means the
            // check below finds only temporaries that the generator itself kept.
            release_temp(gen_expr(c.tree(), c.request, c.size));
            EXPECT_EQ(code(), c.expected);
            expect_temps_free();
        }
    }
};

TEST_F(AssignTest, PlainAssignments) {
    run_cases({
        {"char into long sign-extends",
         [] { return N(EX_ASSIGN, local(EX_LOAD_LONG, -4), GB("c")); }, 47, 4,
         "\tmove.b\tc,d0\n\text.w\td0\n\text.l\td0\n\tmove.l\td0,-4(a6)\n"},
        {"long into char stores the low byte",
         [] { return N(EX_ASSIGN, GB("c"), local(EX_LOAD_LONG, -4)); }, 47, 1,
         "\tmove.l\t-4(a6),d0\n\tmove.b\td0,c\n"},
        {"char through a pointer is one byte store",
         [] { return N(EX_ASSIGN, through(EX_LOAD_BYTE, -8), GB("c")); }, 47, 1,
         "\tmove.l\t-8(a6),a0\n\tmove.b\tc,(a0)\n"},
        {"constant is stored as an immediate",
         [] { return N(EX_ASSIGN, GL("x"), C(5)); }, 47, 4, "\tmove.l\t#5,x\n"},
        {"value of a char assignment wanted as a long",
         [] { return N(EX_ASSIGN, GB("c"), C(5)); }, 1, 4,
         "\tmove.b\t#5,c\n\tmove.l\t#5,d0\n"},
        {"a long value in memory wanted as a word is loaded",
         [] { return N(EX_ASSIGN, GL("x"), GL("y")); }, 13, 2,
         "\tmove.l\ty,x\n\tmove.l\ty,d0\n"},
        {"a constant wider than the char is the byte it leaves",
         [] { return N(EX_ASSIGN, GB("c"), C(300)); }, 1, 4,
         "\tmove.b\t#300,c\n\tmove.l\t#44,d0\n"},
        {"a long stored in a char and wanted as a long is the byte extended",
         [] { return N(EX_ASSIGN, GB("c"), local(EX_LOAD_LONG, -4)); }, 15, 4,
         "\tmove.l\t-4(a6),d0\n\tmove.b\td0,c\n\text.w\td0\n\text.l\td0\n"},
        {"a char stored in a short is already what the short holds",
         [] { return N(EX_ASSIGN, GW("s"), GB("c")); }, 15, 4,
         "\tmove.b\tc,d0\n\text.w\td0\n\text.l\td0\n\tmove.w\td0,s\n"},
        {"a register variable stored in a short is extended in a copy",
         [] { return N(EX_ASSIGN, GW("s"), REG(3)); }, 15, 4,
         "\tmove.l\td3,d0\n\tmove.w\td0,s\n\text.l\td0\n"},
    });
}

// The operation runs at the target's width, so add.b d0,c uses the low byte of a loaded long
// without a conversion. With a memory destination the 68000 needs a register or an immediate as
// source, so variables pass through d0 and constants do not. Memory is big-endian: the low word of
// x lies at x+2, and a word read at x would get the high half.
TEST_F(AssignTest, AddSubAndOr) {
    run_cases({
        {"add a long to a char",
         [] { return N(EX_ADD_ASSIGN, GB("c"), local(EX_LOAD_LONG, -4)); }, 47, 1,
         "\tmove.l\t-4(a6),d0\n\tadd.b\td0,c\n"},
        {"subtract a constant in memory",
         [] { return N(EX_SUB_ASSIGN, local(EX_LOAD_LONG, -4), C(3)); }, 47, 4,
         "\tsub.l\t#3,-4(a6)\n"},
        {"char in a long context works on the byte, then extends",
         [] { return N(EX_ADD_ASSIGN, GB("c"), C(2)); }, 15, 4,
         "\tadd.b\t#2,c\n\tmove.b\tc,d0\n\text.w\td0\n\text.l\td0\n"},
        {"long target wanted as a word is loaded: its low word is not at its address",
         [] { return N(EX_ADD_ASSIGN, GL("x"), C(2)); }, 13, 2,
         "\tadd.l\t#2,x\n\tmove.l\tx,d0\n"},
        {"or a constant into memory",
         [] { return N(EX_OR_ASSIGN, local(EX_LOAD_LONG, -4), C(6)); }, 47, 4,
         "\tor.l\t#6,-4(a6)\n"},
        {"and a long into a char",
         [] { return N(EX_AND_ASSIGN, GB("c"), local(EX_LOAD_LONG, -4)); }, 47, 1,
         "\tmove.l\t-4(a6),d0\n\tand.b\td0,c\n"},
        {"and on an address register goes through a data register",
         [] { return N(EX_AND_ASSIGN, REG(10), C(255)); }, 47, 4,
         "\tmove.l\ta2,d0\n\tand.l\t#255,d0\n\tmove.l\td0,a2\n"},
        {"or on a data register variable",
         [] { return N(EX_OR_ASSIGN, REG(3), GL("x")); }, 47, 4,
         "\tmove.l\tx,d0\n\tor.l\td0,d3\n"},
    });
}

// The 68000 shifts memory only as a word and by one bit, so these targets are loaded, shifted and
// stored back. In the last row a0 must stay claimed beyond the store, since the value is read back
// through it.
TEST_F(AssignTest, Shifts) {
    run_cases({
        {"memory is shifted in a data register and stored back",
         [] { return N(EX_SHL_ASSIGN, local(EX_LOAD_LONG, -4), C(2)); }, 47, 4,
         "\tmove.l\t-4(a6),d0\n\tasl.l\t#2,d0\n\tmove.l\td0,-4(a6)\n"},
        {"data register variable shifted by a variable count",
         [] { return N(EX_SHR_ASSIGN, REG(3), local(EX_LOAD_LONG, -4)); }, 47, 4,
         "\tmove.l\t-4(a6),d0\n\tasr.l\td0,d3\n"},
        {"char through a pointer, value wanted as a long",
         [] { return N(EX_SHL_ASSIGN, through(EX_LOAD_BYTE, -8), C(1)); }, 1, 4,
         "\tmove.l\t-8(a6),a0\n\tmove.b\t(a0),d0\n\tasl.b\t#1,d0\n\tmove.b\td0,(a0)\n"
         "\tmove.b\t(a0),d0\n\text.w\td0\n\text.l\td0\n"},
    });
}

// muls multiplies two words into a long; divs leaves the quotient in the low word and the
// remainder in the high one. For 17 % 5 the register holds 2 above 3; swap brings the 2 down and
// ext.l overwrites the 3. Values follow the stored width: with s at 100, the product 100000 is
// stored as the word -31072, and ext.l yields just that.
TEST_F(AssignTest, MultiplyDivideRemainder) {
    run_cases({
        // muls reads a word; the word at a long's address is its high half,
        // so a long in memory is copied into a register first.
        {"long in memory",
         [] { return N(EX_MUL_ASSIGN, local(EX_LOAD_LONG, -4), C(3)); }, 47, 4,
         "\tmove.w\t#3,d0\n\tmove.l\t-4(a6),d1\n\tmuls\td1,d0\n\tmove.l\td0,-4(a6)\n"},
        {"char is copied and extended to a word",
         [] { return N(EX_MUL_ASSIGN, GB("c"), C(3)); }, 47, 1,
         "\tmove.w\t#3,d0\n\tmove.b\tc,d1\n\text.w\td1\n\tmuls\td1,d0\n\tmove.b\td0,c\n"},
        {"short is multiplied in memory",
         [] { return N(EX_MUL_ASSIGN, GW("s"), local(EX_LOAD_LONG, -4)); },
         47, 2, "\tmove.l\t-4(a6),d0\n\tmuls\ts,d0\n\tmove.w\td0,s\n"},
        {"data register variable",
         [] { return N(EX_MUL_ASSIGN, REG(3), GL("x")); }, 47, 4,
         "\tmove.l\tx,d0\n\tmuls\td3,d0\n\tmove.l\td0,d3\n"},
        {"address register variable is copied",
         [] { return N(EX_MUL_ASSIGN, REG(10), C(2)); }, 47, 4,
         "\tmove.w\t#2,d0\n\tmove.l\ta2,d1\n\tmuls\td1,d0\n\tmove.l\td0,a2\n"},
        {"short product wanted as a long is the word stored, extended",
         [] { return N(EX_MUL_ASSIGN, GW("s"), C(1000)); }, 15, 4,
         "\tmove.w\t#1000,d0\n\tmuls\ts,d0\n\tmove.w\td0,s\n\text.l\td0\n"},
        {"divide a long by a constant",
         [] { return N(EX_DIV_ASSIGN, local(EX_LOAD_LONG, -4), C(3)); }, 47, 4,
         "\tmove.l\t-4(a6),d0\n\tdivs\t#3,d0\n\text.l\td0\n\tmove.l\td0,-4(a6)\n"},
        {"remainder of a char by a long",
         [] { return N(EX_MOD_ASSIGN, GB("c"), local(EX_LOAD_LONG, -4)); }, 47, 1,
         "\tmove.b\tc,d0\n\text.w\td0\n\text.l\td0\n\tmove.l\t-4(a6),d1\n\tdivs\td1,d0\n"
         "\tswap\td0\n\text.l\td0\n\tmove.b\td0,c\n"},
        {"char quotient wanted as a long is the byte stored, extended",
         [] { return N(EX_DIV_ASSIGN, GB("c"), C(3)); }, 15, 4,
         "\tmove.b\tc,d0\n\text.w\td0\n\text.l\td0\n\tdivs\t#3,d0\n\text.l\td0\n"
         "\tmove.b\td0,c\n\text.w\td0\n\text.l\td0\n"},
    });
}

// The step arrives already scaled, so a pointer to longs passes 4 itself. A wanted value is copied
// before the target changes: with c at 5, d0 takes 5, c becomes 4, and the extension works on the
// 5 in d0.
TEST_F(AssignTest, PostfixSteps) {
    run_cases({
        {"statement: one add of the step",
         [] { return postfix(EX_POSTINC, local(EX_LOAD_LONG, -4), 1); }, 47, 4,
         "\tadd.l\t#1,-4(a6)\n"},
        {"pointer to longs steps by 4",
         [] { return postfix(EX_POSTINC, local(EX_LOAD_LONG, -8), 4); }, 47, 4,
         "\tadd.l\t#4,-8(a6)\n"},
        {"value: the old value is copied first",
         [] { return postfix(EX_POSTINC, local(EX_LOAD_LONG, -4), 1); }, 1, 4,
         "\tmove.l\t-4(a6),d0\n\tadd.l\t#1,-4(a6)\n"},
        {"char value wanted as a long is extended after the step",
         [] { return postfix(EX_POSTDEC, GB("c"), 1); }, 15, 4,
         "\tmove.b\tc,d0\n\tsub.b\t#1,c\n\text.w\td0\n\text.l\td0\n"},
        {"value wanted in an address register",
         [] { return postfix(EX_POSTDEC, local(EX_LOAD_LONG, -8), 4); }, 2, 4,
         "\tmove.l\t-8(a6),a0\n\tsub.l\t#4,-8(a6)\n"},
        {"statement through a pointer",
         [] { return postfix(EX_POSTINC, through(EX_LOAD_LONG, -8), 1); }, 47, 4,
         "\tmove.l\t-8(a6),a0\n\tadd.l\t#1,(a0)\n"},
    });
}

// The target of a discarded step holds an address temporary; the caller
// gives it back, once. A comma after it must find the registers free.
TEST_F(AssignTest, DiscardedStepInACommaReleasesOnce) {
    ExprNode* step = postfix(EX_POSTINC, through(EX_LOAD_LONG, -8), 1);
    // Both operands go through a pointer and need an address register. That the second gets a0
    // again, not a1, shows that the first was given back.
    ExprNode* tree = N(EX_SEQUENCE, step, N(EX_ASSIGN, GL("x"), through(EX_LOAD_LONG, -12)));
    release_temp(gen_expr(tree, 47, 4));
    EXPECT_EQ(code(),
              "\tmove.l\t-8(a6),a0\n\tadd.l\t#1,(a0)\n"
              "\tmove.l\t-12(a6),a0\n\tmove.l\t(a0),x\n");
    expect_temps_free();
}

TEST_F(AssignTest, Conditional) {
    run_cases({
        {"both arms in the same register: no move",
         [] { return N(EX_CONDITIONAL, GL("x"), N(EX_SEQUENCE, C(1), C(2))); }, 1, 4,
         "\ttst.l\tx\n\tbeq\tt_L100\n\tmove.l\t#1,d0\n\tbra\tt_L101\nt_L100:\n"
         "\tmove.l\t#2,d0\nt_L101:\n"},
        {"else arm moved into the then arm's register",
         [] {
             // The not leaves its truth value in d0 although request 2 asks for an address
             // register, while z is loaded into a0. Code after the join can look in one place
             // only, so the else arm moves a0 to d0.
             ExprNode* arms = N(EX_SEQUENCE, N(EX_NOT, GL("y")), GL("z"));
             return N(EX_CONDITIONAL, GL("x"), arms);
         },
         2, 4,
         "\ttst.l\tx\n\tbeq\tt_L100\n"
         "\ttst.l\ty\n\tbne\tt_L102\n\tmove\t#1,d0\n\tbra\tt_L103\nt_L102:\n\tclr.l\td0\nt_L103:\n"
         "\tbra\tt_L101\nt_L100:\n\tmove.l\tz,a0\n\tmove.l\ta0,d0\nt_L101:\n"},
    });
    // This sees the last row alone, as each row restarts the labels: two for the ?: and two for
    // the truth value in its arm, 100 to 103.
    EXPECT_EQ(next_label, 104);
}

// Deep enough to spill: the target's address needs all three data
// temporaries while the multiplier waits in D0, so D0 is pushed, and popped
// back before the multiply uses it.
TEST_F(AssignTest, MultiplierRestoredAfterSpill) {
    // Nesting to the right keeps the left operands waiting: x in d1 and y in d2, so z finds no
    // free data register beside the multiplier's d0.
    ExprNode* index = N(EX_ADD, GL("x"),
                           N(EX_ADD, GL("y"), N(EX_ADD, GL("z"), GL("w"))));
    // A word target lets muls read (a0) directly; a long would need one more data register for its
    // copy.
    ExprNode* target = N(EX_LOAD_WORD, N(EX_ADD, local(EX_LOAD_LONG, -8), index));
    release_temp(gen_expr(N(EX_MUL_ASSIGN, target, C(3)), 47, 2));
    EXPECT_EQ(code(),
              "\tmove.w\t#3,d0\n\tmove.l\t-8(a6),a0\n\tmove.l\tx,d1\n\tmove.l\ty,d2\n"
              "\tmove.l\td0,-(a7)\n\tmove.l\tz,d0\n\tadd.l\tw,d0\n\tadd.l\td0,d2\n"
              "\tadd.l\td2,d1\n\tadd.l\td1,a0\n\tmove.l\t(a7)+,d0\n"
              "\tmuls\t(a0),d0\n\tmove.w\td0,(a0)\n");
    expect_temps_free();
}

// The count needs both address temporaries while the target's address
// waits in A0: A0 is pushed, and popped back before the store.
TEST_F(AssignTest, ShiftTargetRestoredAfterSpill) {
    // The left pointer waits in a1 while the right one is followed, so the inner load asks for an
    // address register when none is free.
    ExprNode* count = N(EX_LOAD_LONG,
                           N(EX_ADD, local(EX_LOAD_LONG, -12), through(EX_LOAD_LONG, -16)));
    release_temp(gen_expr(N(EX_SHL_ASSIGN, through(EX_LOAD_LONG, -8), count), 47, 4));
    EXPECT_EQ(code(),
              "\tmove.l\t-8(a6),a0\n\tmove.l\t(a0),d0\n\tmove.l\t-12(a6),a1\n"
              "\tmove.l\ta0,-(a7)\n\tmove.l\t-16(a6),a0\n\tadd.l\t(a0),a1\n"
              "\tmove.l\t(a1),d1\n\tasl.l\td1,d0\n\tmove.l\t(a7)+,a0\n\tmove.l\td0,(a0)\n");
    expect_temps_free();
}

}  // namespace
}  // namespace cgtest
