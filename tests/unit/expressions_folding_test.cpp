// Constant folder: the local rules, the hoisting of constant terms into one
// displacement, the divisions that must stay for run time, and trees too
// deep or too long for a recursive walk over every slot.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "driver/pools.h"
#include "expressions_fixture.h"
#include "expressions/folding.h"
#include "test_support.h"

namespace {

using expr_text::read;

class Folding : public ::testing::Test {
protected:
    void SetUp() override { support::reset_all(); }
    void TearDown() override { support::reset_all(); }

    static std::string simplified(const std::string& text) {
        ExprNode* root = read(text);
        simplify_expression(&root);
        return tree_text(root);
    }
};

struct FoldCase {
    const char* tree;
    const char* expected;
};

// Whole-expression rewrites (simplify, hoist, simplify). d3, d4 and d5 are
// values the folder cannot see into.
const FoldCase rewrite_cases[] = {
    // Computed at compile time.
    {"add(2,mul(3,4))", "14"},
    {"div(7,2)", "3"},
    {"div(neg(7),2)", "-3"},         // truncated toward zero
    {"shl(1,33)", "2"},              // count modulo 32
    {"shr(-8,1)", "-4"},             // arithmetic
    {"shr(-1,-1)", "-1"},            // count -1 is 31
    {"sub(-2147483648,1)", "2147483647"},
    {"mul(65536,65536)", "0"},       // low 32 bits
    {"and(12,10)", "8"},
    {"or(12,10)", "14"},
    {"xor(12,10)", "6"},
    {"neg(5)", "-5"},
    {"neg(-2147483648)", "-2147483648"},
    // Not computed.
    {"mod(7,3)", "mod(7,3)"},
    {"compl(5)", "compl(5)"},
    {"not(5)", "not(5)"},
    // Identities.
    {"mul(d3,1)", "d3"},
    {"mul(1,d3)", "d3"},
    {"add(d3,0)", "d3"},
    {"add(0,d3)", "d3"},
    {"sub(d3,0)", "d3"},
    {"div(d3,1)", "d3"},
    {"sub(0,d3)", "neg(d3)"},
    {"div(0,d3)", "0"},
    {"mul(d3,0)", "0"},
    // A dropped operand that calls, assigns or steps is still evaluated.
    {"mul(0,call(name(f),nil))", "seq(call(name(f)),0)"},
    {"mul(postinc(long(frame(-4)),1),0)", "seq(postinc(long(frame(-4)),1),0)"},
    {"div(0,assign(long(frame(-4)),3))", "seq(assign(long(frame(-4)),3),0)"},
    {"mul(add(addto(long(frame(-4)),1),d4),0)", "seq(add(addto(long(frame(-4)),1),d4),0)"},
    {"mul(add(long(frame(-4)),neg(d4)),0)", "0"},
    // Powers of two.
    {"mul(d3,16)", "shl(d3,4)"},
    {"mul(16,d3)", "shl(d3,4)"},
    {"mul(d3,6)", "mul(d3,6)"},
    {"mul(d3,1073741824)", "shl(d3,30)"},
    {"mul(d3,-2147483648)", "mul(d3,-2147483648)"},
    {"mul(d3,-4)", "mul(d3,-4)"},
    {"div(d3,8)", "shr(d3,3)"},
    {"mod(d3,8)", "and(d3,7)"},
    {"mod(d3,1)", "mod(d3,1)"},
    {"mod(0,d3)", "mod(0,d3)"},
    // Left for run time: no host fault, no value made up.
    {"div(d3,0)", "div(d3,0)"},
    {"div(5,0)", "div(5,0)"},
    {"div(-2147483648,-1)", "div(-2147483648,-1)"},
    {"mod(5,0)", "mod(5,0)"},
    {"mod(-2147483648,-1)", "mod(-2147483648,-1)"},
    // Constant terms gathered at the top.
    {"add(add(d3,3),4)", "add(d3,7)"},
    {"mul(3,add(d3,2))", "add(6,mul(3,d3))"},
    {"shl(add(d3,3),2)", "add(12,shl(d3,2))"},
    {"shl(2,add(d3,1))", "shl(2,add(d3,1))"},
    {"sub(add(d3,10),3)", "sub(d3,-7)"},       // (x + 10) - 3: the 3 becomes 3 - 10
    {"sub(20,add(d3,5))", "sub(15,d3)"},
    {"add(neg(add(d3,2)),d4)", "add(-2,add(neg(d3),d4))"},
    {"add(mul(d3,d4),add(d4,5))", "add(5,add(mul(d3,d4),d4))"},  // no constant factor
    // An element a[i+1] of 4-byte integers, assigned 5: the 4 becomes
    // the displacement of the address; the assigned 5 stays 5.
    {"assign(long(add(mul(4,add(long(frame(-4)),1)),frame(-24))),5)",
     "assign(long(add(4,add(shl(long(frame(-4)),2),frame(-24)))),5)"},
    // Hoisting stops at comparisons, conditionals and post-increments...
    {"eq(add(d3,3),4)", "eq(add(d3,3),4)"},
    {"cond(d4,seq(add(d3,1),2))", "cond(d4,seq(add(d3,1),2))"},
    {"postinc(long(add(add(frame(-8),2),2)),1)", "postinc(long(add(add(frame(-8),2),2)),1)"},
    // ...but they are still folded inside.
    {"eq(add(2,3),mul(d3,8))", "eq(5,shl(d3,3))"},
    // Each argument of a call hoists by itself.
    {"call(name(f),seq(add(add(d3,1),1),seq(mul(2,add(d4,3)),nil)))",
     "call(name(f),seq(add(d3,2),seq(add(6,shl(d4,1)))))"},
    // Unsigned operators keep everything below them untouched.
    {"umul(add(2,3),d3)", "umul(add(2,3),d3)"},
    {"udiv(d3,8)", "udiv(d3,8)"},
    {"umod(d3,mul(2,2))", "umod(d3,mul(2,2))"},
    {"ult(add(1,1),d3)", "ult(add(1,1),d3)"},
};

TEST_F(Folding, RewritesWholeExpressions) {
    for (const FoldCase& c : rewrite_cases)
        EXPECT_EQ(simplified(c.tree), c.expected) << c.tree;
}

TEST_F(Folding, SimplifyAloneMovesTheScaleFactorSecond) {
    ExprNode* root = read("add(mul(4,add(d3,1)),frame(-24))");
    simplify(&root);
    EXPECT_EQ(tree_text(root), "add(shl(add(d3,1),2),frame(-24))");
}

TEST_F(Folding, ExtractTakesTheConstantsOutOfASubtree) {
    ExprNode* product = read("mul(3,add(d3,2))");
    EXPECT_EQ(extract_constant(product), 6);
    EXPECT_EQ(tree_text(product), "mul(3,add(d3,0))");  // the factor stays

    ExprNode* shifted = read("shl(sub(5,neg(add(d4,1))),3)");
    EXPECT_EQ(extract_constant(shifted), (5 + 1) << 3);
    EXPECT_EQ(tree_text(shifted), "shl(sub(0,neg(add(d4,0))),3)");

    ExprNode* nothing = read("mul(d3,add(d4,3))");
    EXPECT_EQ(extract_constant(nothing), 0);
    EXPECT_EQ(tree_text(nothing), "mul(d3,add(d4,3))");
    EXPECT_EQ(extract_constant(nullptr), 0);
}

TEST_F(Folding, HoistWrapsOnlyANonzeroConstant) {
    ExprNode* wrapped = read("shl(add(d3,3),1)");
    hoist_constant(&wrapped);
    EXPECT_EQ(tree_text(wrapped), "add(6,shl(add(d3,0),1))");

    ExprNode* plain = read("mul(d3,d4)");
    ExprNode* before = plain;
    hoist_constant(&plain);
    EXPECT_EQ(plain, before);

    ExprNode* empty = nullptr;
    hoist_constant(&empty);
    EXPECT_EQ(empty, nullptr);
}

TEST_F(Folding, PowersOfTwoAndMasks) {
    const struct { int32_t v; int n; } powers[] = {
        {2, 1}, {4, 2}, {1024, 10}, {1 << 30, 30},
        {1, -1}, {0, -1}, {-2, -1}, {6, -1}, {3, -1}, {INT_MIN, -1}, {INT_MAX, -1},
    };
    for (const auto& p : powers) EXPECT_EQ(power_of_two_exponent(p.v), p.n) << p.v;
    EXPECT_EQ(low_bit_mask(1), 1);
    EXPECT_EQ(low_bit_mask(3), 7);
    EXPECT_EQ(low_bit_mask(30), 0x3fffffff);
}

// A tree as deep as the parser lets one be: every level folds.
TEST_F(Folding, DeepNestingFolds) {
    std::string text = "1";
    for (int i = 0; i < 500; i++) text = "neg(add(" + text + ",1))";
    ExprNode* root = read(text);
    simplify_expression(&root);
    // v -> -(v + 1) applied 500 times from 1: an even number of negations.
    int32_t v = 1;
    for (int i = 0; i < 500; i++) v = -(v + 1);
    EXPECT_EQ(tree_text(root), std::to_string(v));

    std::string loads = "frame(-4)";
    for (int i = 0; i < 500; i++) loads = "long(add(add(" + loads + ",1),1))";
    ExprNode* chain = read(loads);
    simplify_expression(&chain);
    // Each load gathers the two 1s added to its own address.
    std::string expected = "frame(-4)";
    for (int i = 0; i < 500; i++) expected = "long(add(" + expected + ",2))";
    EXPECT_EQ(tree_text(chain), expected);
}

// Argument lists and towers of loads are walked by loops: far longer ones
// than the parser's height bound fold without exhausting the host stack.
TEST_F(Folding, LongChainsNeedNoRecursion) {
    const int n = 50000;
    ExprNode* list = nullptr;
    for (int i = 0; i < n; i++)
        list = new_expr_node(EX_SEQUENCE, read("add(mul(2,3),add(d3,1))"), list);
    ExprNode* root = new_expr_node(EX_CALL, read("name(f)"), list);
    simplify_expression(&root);
    int cells = 0;
    for (ExprNode* cell = root->right; cell; cell = cell->right) {
        ASSERT_EQ(tree_text(cell->left), "add(7,d3)");
        cells++;
    }
    EXPECT_EQ(cells, n);

    ExprNode* tower = read("frame(-4)");
    for (int i = 0; i < n; i++) tower = new_expr_node(EX_LOAD_LONG, tower, nullptr);
    tower = new_expr_node(EX_ADD, tower, read("add(1,1)"));
    simplify_expression(&tower);
    EXPECT_EQ(tree_text(tower->right), "2");
}

}  // namespace
