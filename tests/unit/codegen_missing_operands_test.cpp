// Trees with a missing operand (as left behind by a parse error): every
// generator reports the null node once per missing operand, crashes on
// nothing and gives back every temporary it claimed.
#include <string>

#include "codegen_fixture.h"

namespace cgtest {
namespace {

using MissingOperandTest = CodeTest;

// Counts matches of `line` anywhere in the text, not just whole lines. The search resumes one
// character after each hit, so "DIAG - " is found once in each message that starts with it, and
// text without a hit gives 0.
int count_lines(const std::string& text, const std::string& line) {
    int n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        n++;
    return n;
}

TEST_F(MissingOperandTest, NoCrashAndTemporariesBalanced) {
    struct Row {
        const char* name;
        // A function rather than a finished tree: the nodes are built only when the row runs,
        // after that row's SetUp(), and not while the table is being filled.
        ExprNode* (*tree)();
        int request;
    };
    const Row rows[] = {
        {"assign, no value", [] { return N(EX_ASSIGN, GL("x"), nullptr); }, 47},
        {"assign, no target", [] { return N(EX_ASSIGN, nullptr, through(EX_LOAD_LONG, -8)); }, 1},
        {"add-assign, no target", [] { return N(EX_ADD_ASSIGN, nullptr, GL("x")); }, 47},
        {"sub-assign, no value",
         [] { return N(EX_SUB_ASSIGN, through(EX_LOAD_LONG, -8), nullptr); }, 1},
        {"and-assign on a2, no value", [] { return N(EX_AND_ASSIGN, REG(10), nullptr); }, 47},
        {"or-assign, no target", [] { return N(EX_OR_ASSIGN, nullptr, GL("x")); }, 47},
        {"shift-assign, no count",
         [] { return N(EX_SHL_ASSIGN, through(EX_LOAD_LONG, -8), nullptr); }, 1},
        {"shift-assign, no target", [] { return N(EX_SHR_ASSIGN, nullptr, GL("x")); }, 47},
        {"shift-assign on d3, no count", [] { return N(EX_SHR_ASSIGN, REG(3), nullptr); }, 47},
        {"multiply-assign, no value", [] { return N(EX_MUL_ASSIGN, GL("x"), nullptr); }, 47},
        {"multiply-assign, no target", [] { return N(EX_MUL_ASSIGN, nullptr, C(3)); }, 47},
        {"divide-assign, no target", [] { return N(EX_DIV_ASSIGN, nullptr, C(3)); }, 1},
        {"remainder-assign, no divisor",
         [] { return N(EX_MOD_ASSIGN, through(EX_LOAD_LONG, -8), nullptr); }, 1},
        {"postfix step as a statement", [] { return postfix(EX_POSTINC, nullptr, 1); }, 47},
        {"postfix step as a value", [] { return postfix(EX_POSTDEC, nullptr, 1); }, 1},
        {"conditional without arms", [] { return N(EX_CONDITIONAL, GL("x"), nullptr); }, 1},
        {"conditional, no then arm",
         [] { return N(EX_CONDITIONAL, GL("x"), N(EX_SEQUENCE, nullptr, C(1))); }, 1},
        {"conditional, no else arm",
         [] { return N(EX_CONDITIONAL, GL("x"), N(EX_SEQUENCE, C(1), nullptr)); }, 2},
        {"call without a function", [] { return call(static_cast<ExprNode*>(nullptr), {C(1)}); }, 1},
        {"comparison, no left", [] { return N(EX_EQ, nullptr, GL("x")); }, 47},
        {"comparison, no right", [] { return N(EX_LT, GL("x"), nullptr); }, 47},
        {"logical and of nothing", [] { return N(EX_LOGAND, nullptr, nullptr); }, 47},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The framework calls SetUp() once per test, not per row. Without this call a row would
        // start from whatever the previous one left behind.
        SetUp();
        testing::internal::CaptureStdout();
        // The result has to be released before the check at the end of the loop, or a temporary it
        // holds would still count as claimed. A null result is fine here.
        release_temp(gen_expr(row.tree(), row.request, 4));
        std::string console = testing::internal::GetCapturedStdout();
        // Each null node message also matches the shorter text, so the counts are equal exactly
        // when no other kind of diagnostic was printed. Two missing operands may give 2 and 2.
        EXPECT_EQ(count_lines(console, "DIAG - "), count_lines(console, "DIAG - null node"));
        expect_temps_free();
    }
}

// The conditional keeps its labels, so the branches that reach them stay
// consistent even when an arm is missing.
TEST_F(MissingOperandTest, ConditionalKeepsItsLabels) {
    testing::internal::CaptureStdout();
    AddrMode* r = gen_expr(N(EX_CONDITIONAL, GL("x"), N(EX_SEQUENCE, C(1), nullptr)), 1, 4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "DIAG - null node in gen_expr.\n");
    // The then arm has loaded d0, yet the missing else arm makes the whole result null.
    EXPECT_EQ(r, nullptr);
    // When x is zero, beq skips to t_L100, where the else code would stand. With that arm empty,
    // both labels mark the same place.
    EXPECT_EQ(code(),
              "\ttst.l\tx\n\tbeq\tt_L100\n\tmove.l\t#1,d0\n\tbra\tt_L101\nt_L100:\nt_L101:\n");
    // With a null result the test has nothing to release, so the generator itself must have given
    // back the then arm's d0.
    expect_temps_free();
}

}  // namespace
}  // namespace cgtest
