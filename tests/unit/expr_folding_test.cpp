// Constant folder: the local rules, the hoisting of constant terms into one
// displacement, the divisions that must stay for run time, and trees too
// deep or too long for a recursive walk over every slot.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "driver/pools.h"
#include "expr_fixture.h"
#include "expressions/folding.h"
#include "test_support.h"

namespace {

using expr_text::print;
using expr_text::read;

class Folding : public ::testing::Test {
protected:
    void SetUp() override { support::reset_all(); }
    void TearDown() override { support::reset_all(); }

    static std::string simplified(const std::string& text) {
        ExprNode* root = read(text);
        simplify_expression(&root);
        return print(root);
    }
};

struct FoldCase {
    const char* tree;
    const char* expected;
};

// Whole-expression rewrites (simplify, hoist, simplify). x, y and z are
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
    {"mul(x,1)", "x"},
    {"mul(1,x)", "x"},
    {"add(x,0)", "x"},
    {"add(0,x)", "x"},
    {"sub(x,0)", "x"},
    {"div(x,1)", "x"},
    {"sub(0,x)", "neg(x)"},
    {"div(0,x)", "0"},
    {"mul(x,0)", "0"},
    // A dropped operand that calls, assigns or steps is still evaluated.
    {"mul(0,call(name(f),nil))", "seq(call(name(f)),0)"},
    {"mul(postinc(long(x),1),0)", "seq(postinc(long(x),1),0)"},
    {"div(0,assign(long(x),3))", "seq(assign(long(x),3),0)"},
    {"mul(add(addto(long(x),1),y),0)", "seq(add(addto(long(x),1),y),0)"},
    {"mul(add(long(x),neg(y)),0)", "0"},
    // Powers of two.
    {"mul(x,16)", "shl(x,4)"},
    {"mul(16,x)", "shl(x,4)"},
    {"mul(x,6)", "mul(x,6)"},
    {"mul(x,1073741824)", "shl(x,30)"},
    {"mul(x,-2147483648)", "mul(x,-2147483648)"},
    {"mul(x,-4)", "mul(x,-4)"},
    {"div(x,8)", "shr(x,3)"},
    {"mod(x,8)", "and(x,7)"},
    {"mod(x,1)", "mod(x,1)"},
    {"mod(0,x)", "mod(0,x)"},
    // Left for run time: no host fault, no value made up.
    {"div(x,0)", "div(x,0)"},
    {"div(5,0)", "div(5,0)"},
    {"div(-2147483648,-1)", "div(-2147483648,-1)"},
    {"mod(5,0)", "mod(5,0)"},
    {"mod(-2147483648,-1)", "mod(-2147483648,-1)"},
    // Constant terms gathered at the top.
    {"add(add(x,3),4)", "add(x,7)"},
    {"mul(3,add(x,2))", "add(6,mul(3,x))"},
    {"shl(add(x,3),2)", "add(12,shl(x,2))"},
    {"shl(2,add(x,1))", "shl(2,add(x,1))"},
    {"sub(add(x,10),3)", "sub(x,-7)"},       // (x + 10) - 3: the 3 becomes 3 - 10
    {"sub(20,add(x,5))", "sub(15,x)"},
    {"add(neg(add(x,2)),y)", "add(-2,add(neg(x),y))"},
    {"add(mul(x,y),add(y,5))", "add(5,add(mul(x,y),y))"},  // no constant factor
    // An element a[i+1] of 4-byte integers, assigned 5: the 4 becomes
    // the displacement of the address; the assigned 5 stays 5.
    {"assign(long(add(mul(4,add(long(frame(-4)),1)),frame(-24))),5)",
     "assign(long(add(4,add(shl(long(frame(-4)),2),frame(-24)))),5)"},
    // Hoisting stops at comparisons, conditionals and post-increments...
    {"eq(add(x,3),4)", "eq(add(x,3),4)"},
    {"cond(y,seq(add(x,1),2))", "cond(y,seq(add(x,1),2))"},
    {"postinc(long(add(add(frame(-8),2),2)),1)", "postinc(long(add(add(frame(-8),2),2)),1)"},
    // ...but they are still folded inside.
    {"eq(add(2,3),mul(x,8))", "eq(5,shl(x,3))"},
    // Each argument of a call hoists by itself.
    {"call(name(f),seq(add(add(x,1),1),seq(mul(2,add(y,3)),nil)))",
     "call(name(f),seq(add(x,2),seq(add(6,shl(y,1)))))"},
    // Unsigned operators keep everything below them untouched.
    {"umul(add(2,3),x)", "umul(add(2,3),x)"},
    {"udiv(x,8)", "udiv(x,8)"},
    {"umod(x,mul(2,2))", "umod(x,mul(2,2))"},
    {"ult(add(1,1),x)", "ult(add(1,1),x)"},
};

TEST_F(Folding, RewritesWholeExpressions) {
    for (const FoldCase& c : rewrite_cases)
        EXPECT_EQ(simplified(c.tree), c.expected) << c.tree;
}

TEST_F(Folding, SimplifyAloneMovesTheScaleFactorSecond) {
    ExprNode* root = read("add(mul(4,add(x,1)),frame(-24))");
    simplify(&root);
    EXPECT_EQ(print(root), "add(shl(add(x,1),2),frame(-24))");
}

TEST_F(Folding, ExtractTakesTheConstantsOutOfASubtree) {
    ExprNode* product = read("mul(3,add(x,2))");
    EXPECT_EQ(extract_constant(product), 6);
    EXPECT_EQ(print(product), "mul(3,add(x,0))");  // the factor stays

    ExprNode* shifted = read("shl(sub(5,neg(add(y,1))),3)");
    EXPECT_EQ(extract_constant(shifted), (5 + 1) << 3);
    EXPECT_EQ(print(shifted), "shl(sub(0,neg(add(y,0))),3)");

    ExprNode* nothing = read("mul(x,add(y,3))");
    EXPECT_EQ(extract_constant(nothing), 0);
    EXPECT_EQ(print(nothing), "mul(x,add(y,3))");
    EXPECT_EQ(extract_constant(nullptr), 0);
}

TEST_F(Folding, HoistWrapsOnlyANonzeroConstant) {
    ExprNode* wrapped = read("shl(add(x,3),1)");
    hoist_constant(&wrapped);
    EXPECT_EQ(print(wrapped), "add(6,shl(add(x,0),1))");

    ExprNode* plain = read("mul(x,y)");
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
    EXPECT_EQ(print(root), std::to_string(v));

    std::string loads = "frame(-4)";
    for (int i = 0; i < 500; i++) loads = "long(add(add(" + loads + ",1),1))";
    ExprNode* chain = read(loads);
    simplify_expression(&chain);
    // Each load gathers the two 1s added to its own address.
    std::string expected = "frame(-4)";
    for (int i = 0; i < 500; i++) expected = "long(add(" + expected + ",2))";
    EXPECT_EQ(print(chain), expected);
}

// Argument lists and towers of loads are walked by loops: far longer ones
// than the parser's height bound fold without exhausting the host stack.
TEST_F(Folding, LongChainsNeedNoRecursion) {
    const int n = 50000;
    ExprNode* list = nullptr;
    for (int i = 0; i < n; i++)
        list = new_expr_node(EX_SEQUENCE, read("add(mul(2,3),add(x,1))"), list);
    ExprNode* root = new_expr_node(EX_CALL, read("name(f)"), list);
    simplify_expression(&root);
    int cells = 0;
    for (ExprNode* cell = root->right; cell; cell = cell->right) {
        ASSERT_EQ(print(cell->left), "add(7,x)");
        cells++;
    }
    EXPECT_EQ(cells, n);

    ExprNode* tower = read("frame(-4)");
    for (int i = 0; i < n; i++) tower = new_expr_node(EX_LOAD_LONG, tower, nullptr);
    tower = new_expr_node(EX_ADD, tower, read("add(1,1)"));
    simplify_expression(&tower);
    EXPECT_EQ(print(tower->right), "2");
}

}  // namespace
