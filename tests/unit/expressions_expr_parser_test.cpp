// Expression parser: the trees and types it builds from source text, the
// choice of signed and unsigned operators, pointer scaling, names and their
// storage classes, the error codes with their recovery, and the bounds on
// nesting and tree height.
#include "test_support.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "declarations/symbols.h"
#include "driver/driver.h"
#include "driver/pools.h"
#include "expressions_fixture.h"
#include "expressions/expr_nesting.h"
#include "expressions/expr_parser.h"
#include "expressions/folding.h"
#include "output/asm_writer.h"
#include "source/reader.h"
#include "source/tokenizer.h"

namespace {


std::string type_text(const Type* t) {
    if (!t) return "null";
    if (t == int_type) return "int";
    if (t == stdconst) return "stdconst";
    if (t == string_type) return "string";
    if (t == implicit_function_type) return "implicit";
    switch (t->kind) {
    case TY_CHAR: return "char";
    case TY_SHORT: return "short";
    case TY_LONG: return "long";
    case TY_FLOAT: return "float";
    case TY_DOUBLE: return "double";
    case TY_UNSIGNED: return "unsigned";
    case TY_ENUM: return "enum";
    case TY_STRUCT: return "struct";
    case TY_UNION: return "union";
    case TY_POINTER: return (t->no_load ? "array(" : "ptr(") + type_text(t->base) + ")";
    case TY_FUNCTION:
    case TY_FUNCTION_DEF: return "fn(" + type_text(t->base) + ")";
    default: return "kind" + std::to_string(t->kind);
    }
}

class ExpressionParser : public ::testing::Test {
protected:
    void SetUp() override {
        support::reset_with_outputs();
        declare_names();
    }

    void TearDown() override { support::reset_all(); }

    void open_source(const std::string& text) { support::open_source_text(text); }

    // Parses `text` as one expression; the tree is left in `tree`.
    Type* parse(const std::string& text) {
        open_source(text);
        return parse_expression(&tree);
    }

    // Reads the rest of the source so every line is listed, and returns the
    // error codes in listing order.
    std::vector<int> listed_errors() { return support::listed_errors(); }

    static Type* pointer_to(Type* base) {
        Type* t = new_type(TY_POINTER, 4);
        t->base = base;
        return t;
    }
    static Type* array_of(Type* element, int count) {
        Type* t = new_type(TY_POINTER, element->size * count);
        t->no_load = 1;
        t->base = element;
        return t;
    }
    static Symbol* declare(SymbolList* list, const char* name, int storage_class, int value, Type* type) {
        Symbol* s = pool_new<Symbol>();
        s->name = save_string(name);
        s->storage_class = static_cast<StorageClass>(storage_class);
        s->value = value;
        s->type = type;
        insert_symbol(s, list);
        return s;
    }
    static Symbol* local(const char* name, int offset, Type* type) {
        return declare(&local_symbols, name, SC_AUTO, offset, type);
    }

    // struct S { char m1; int m2; } (size 6), and the names the cases use.
    void declare_names() {
        global_pool_active++;  // tags live in the global pool
        Type* s = new_type(TY_STRUCT, 6);
        s->no_load = 1;
        s->tag = save_string("S");
        declare(&s->members, "m1", SC_MEMBER, 0, new_type(TY_CHAR, 1));
        declare(&s->members, "m2", SC_MEMBER, 2, new_type(TY_LONG, 4));
        declare(&tag_symbols, "S", SC_TYPE, 0, s);
        global_pool_active--;
        Type* incomplete = new_type(TY_STRUCT, 0);  // declared without members
        Type* node = new_type(TY_STRUCT, 4);          // struct N { struct N *next; }
        node->no_load = 1;
        declare(&node->members, "next", SC_MEMBER, 0, pointer_to(node));

        local("i", -4, new_type(TY_LONG, 4));
        local("j", -8, new_type(TY_LONG, 4));
        local("c", -9, new_type(TY_CHAR, 1));
        local("h", -12, new_type(TY_SHORT, 2));
        local("u", -16, new_type(TY_UNSIGNED, 4));
        local("p", -20, pointer_to(new_type(TY_LONG, 4)));
        local("q", -24, pointer_to(s));
        local("a", -28, array_of(new_type(TY_CHAR, 1), 4));
        local("w", -48, array_of(new_type(TY_LONG, 4), 5));
        local("st", -56, s);
        local("pc", -60, pointer_to(new_type(TY_CHAR, 1)));
        local("pf", -64, pointer_to(new_type(TY_FUNCTION, 0)));
        pf_base()->no_load = 1;
        pf_base()->base = int_type;
        local("fl", -68, new_type(TY_FLOAT, 4));
        local("en", -70, new_type(TY_ENUM, 2));
        local("ps", -74, pointer_to(s));
        local("inc", -80, incomplete);
        local("p2", -84, pointer_to(new_type(TY_LONG, 4)));
        local("n", -88, pointer_to(node));
        declare(&local_symbols, "E1", SC_CONSTANT, 2, stdconst);
        declare(&local_symbols, "lab", SC_LABEL, 9, nullptr);
        declare(&local_symbols, "mem", SC_MEMBER, 6, new_type(TY_LONG, 4));
        // File-level names live in the global pool, as the declaration
        // parser makes them.
        global_pool_active++;
        declare(&global_symbols, "g", SC_GLOBAL, 0, new_type(TY_LONG, 4));
        declare(&global_symbols, "sv", SC_STATIC, 7, new_type(TY_LONG, 4));
        Type* f = new_type(TY_FUNCTION, 0);
        f->no_load = 1;
        f->base = int_type;
        declare(&global_symbols, "f", SC_EXTERN, 0, f);
        declare(&global_symbols, "i", SC_GLOBAL, 0, new_type(TY_CHAR, 1));  // hidden by the local
        global_pool_active--;
    }
    static Type* pf_base() { return find_symbol("pf", local_symbols.head())->type->base; }

    ExprNode* tree = nullptr;
};

struct TreeCase {
    const char* text;
    const char* tree;
    const char* type;
    std::vector<int> codes;  // in listing order
};

class ExpressionTrees : public ExpressionParser, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(ExpressionTrees, AreBuiltAsTyped) {
    const TreeCase& c = GetParam();
    Type* type = parse(std::string(c.text) + ";\n");
    EXPECT_EQ(tree_text(tree), c.tree) << c.text;
    EXPECT_EQ(type_text(type), c.type) << c.text;
    EXPECT_EQ(current_token, TK_SEMICOLON) << c.text;
    EXPECT_EQ(listed_errors(), c.codes) << c.text;
}

#define I "long(frame(-4))"
#define J "long(frame(-8))"
#define P "long(frame(-20))"
#define U "long(frame(-16))"
#define Q "long(frame(-24))"

const TreeCase shape_cases[] = {
    // Associativity and the comma.
    {"i = j = 3", "assign(" I ",assign(" J ",3))", "int", {}},
    {"i - j - 3", "sub(sub(" I "," J "),3)", "int", {}},
    {"i = j, c", "seq(assign(" I "," J "),byte(frame(-9)))", "int", {}},
    {"1, 2, 3", "seq(1,seq(2,3))", "int", {}},
    {"i = 1 ? 2 : 3", "assign(" I ",cond(1,seq(2,3)))", "int", {}},
    {"1 ? 2 : 3 ? 4 : 5", "cond(1,seq(2,cond(3,seq(4,5))))", "int", {}},
    {"1 || 2 && 3 | 4 ^ 5 & 6 == 7 < 8 << 9 + 10 * 11",
     "logor(1,logand(2,or(3,xor(4,and(5,eq(6,lt(7,shl(8,add(9,mul(10,11))))))))))", "int", {}},
    {"-i * !j / ~3 % 4", "mod(div(mul(neg(" I "),not(" J ")),compl(3)),4)", "int", {}},
    {"-i", "neg(" I ")", "long", {}},
    {"(i + j) * 2", "mul(add(" I "," J "),2)", "int", {}},
    // Calls: the arguments last first.
    {"f(i, j, 3)", "call(name(f),seq(3,seq(" J ",seq(" I "))))", "int", {}},
    {"f()", "call(name(f))", "int", {}},
    {"f(i,)", "call(name(f),seq(" I "))", "int", {}},
    {"(*pf)(1)", "call(long(frame(-64)),seq(1))", "int", {}},
    // Names by storage class and type.
    {"i", I, "long", {}},
    {"c", "byte(frame(-9))", "int", {}},
    {"h", "word(frame(-12))", "int", {}},
    {"en", "word(frame(-70))", "int", {}},
    {"w", "frame(-48)", "array(long)", {}},
    {"st", "frame(-56)", "struct", {}},
    {"g", "long(name(g))", "long", {}},
    {"sv", "long(label(7))", "long", {}},
    {"E1", "2", "stdconst", {}},
    {"f", "name(f)", "fn(int)", {}},
    {"'A' + 1", "add(65,1)", "int", {}},
    // Pointer arithmetic.
    {"p + 1", "add(" P ",mul(4,1))", "ptr(long)", {}},
    {"1 + p", "add(mul(4,1)," P ")", "ptr(long)", {}},
    {"p - i", "sub(" P ",mul(4," I "))", "ptr(long)", {}},
    {"p += 2", "addto(" P ",mul(2,4))", "ptr(long)", {}},
    {"p -= i", "subfrom(" P ",mul(" I ",4))", "ptr(long)", {}},
    {"++p", "addto(" P ",4)", "ptr(long)", {}},
    {"--i", "subfrom(" I ",1)", "long", {}},
    {"p++", "postinc(" P ",4)", "ptr(long)", {}},
    {"c--", "postdec(byte(frame(-9)),1)", "int", {}},
    {"q + 1", "add(" Q ",mul(6,1))", "ptr(struct)", {}},
    {"w + 1", "add(frame(-48),mul(4,1))", "array(long)", {}},
    // Between two pointers: the count of elements.
    {"p - p2", "div(sub(" P ",long(frame(-84))),4)", "int", {}},
    {"pc - pc", "div(sub(long(frame(-60)),long(frame(-60))),1)", "int", {}},
    {"q - ps", "div(sub(" Q ",long(frame(-74))),6)", "int", {}},
    {"pf - pf", "sub(long(frame(-64)),long(frame(-64)))", "int", {}},  // no element size
    // A truth value about pointers is an int, or unsigned with an unsigned operand.
    {"p == p2", "eq(" P ",long(frame(-84)))", "int", {}},
    {"p < 0", "lt(" P ",0)", "int", {}},
    {"(p == p2) + 1", "add(eq(" P ",long(frame(-84))),1)", "int", {}},
    {"!p + 1", "add(not(" P "),1)", "int", {}},
    {"p && i", "logand(" P "," I ")", "int", {}},
    {"i || p", "logor(" I "," P ")", "int", {}},
    {"u == p", "eq(" U "," P ")", "unsigned", {}},
    {"i ? p : 0", "cond(" I ",seq(" P ",0))", "ptr(long)", {}},
    // Subscripts and members.
    {"a[i]", "byte(add(mul(1," I "),frame(-28)))", "int", {}},
    {"w[2]", "long(add(mul(4,2),frame(-48)))", "long", {}},
    {"p[i]", "long(add(mul(4," I ")," P "))", "long", {}},
    {"st.m2", "long(add(frame(-56),2))", "long", {}},
    {"st.m1", "byte(add(frame(-56),0))", "int", {}},
    {"q->m2", "long(add(" Q ",2))", "long", {}},
    {"&st.m2", "add(frame(-56),2)", "ptr(long)", {}},
    {"q[1].m1", "byte(add(add(mul(6,1)," Q "),0))", "int", {}},
    // Address and indirection.
    {"&c", "frame(-9)", "ptr(int)", {}},
    {"&c + 1", "add(frame(-9),mul(4,1))", "ptr(int)", {}},
    {"&w", "frame(-48)", "ptr(array(long))", {}},
    {"*p", "long(" P ")", "long", {}},
    {"*pc", "byte(long(frame(-60)))", "int", {}},
    {"*w", "long(frame(-48))", "long", {}},
    {"*&i", I, "long", {}},
    // Casts and sizeof.
    {"(char) i", I, "char", {}},
    {"(char *) i + 1", "add(" I ",mul(1,1))", "ptr(char)", {}},
    {"(unsigned) i < 0", "ult(" I ",0)", "unsigned", {}},
    {"sizeof(struct S)", "6", "int", {}},
    {"sizeof(i)", "4", "int", {}},
    {"sizeof(c)", "4", "int", {}},
    {"sizeof(char)", "1", "int", {}},
    {"sizeof(short)", "2", "int", {}},
    {"sizeof(char *)", "4", "int", {}},
    {"sizeof(int [3])", "12", "int", {}},
    // Signed and unsigned forms.
    {"u < i", "ult(" U "," I ")", "unsigned", {}},
    {"i < u", "lt(" I "," U ")", "unsigned", {}},
    {"u >= i", "uge(" U "," I ")", "unsigned", {}},
    {"u > 1", "ugt(" U ",1)", "unsigned", {}},
    {"u <= 1", "ule(" U ",1)", "unsigned", {}},
    {"i * u", "umul(" I "," U ")", "unsigned", {}},
    {"u / 2", "udiv(" U ",2)", "unsigned", {}},
    {"i % u", "umod(" I "," U ")", "unsigned", {}},
    {"u >> 1", "shr(" U ",1)", "unsigned", {}},
    {"u == i", "eq(" U "," I ")", "unsigned", {}},
    {"u *= 2", "multo(" U ",2)", "unsigned", {}},
    {"i < j < u", "lt(lt(" I "," J ")," U ")", "unsigned", {}},  // by the left so far
    {"u < i < j", "ult(ult(" U "," I ")," J ")", "unsigned", {}},
    {"i < 1", "lt(" I ",1)", "int", {}},
    // Every assignment operator.
    {"i += 1", "addto(" I ",1)", "int", {}},
    {"i /= 1", "divto(" I ",1)", "int", {}},
    {"i %= 1", "modto(" I ",1)", "int", {}},
    {"i <<= 1", "shlto(" I ",1)", "int", {}},
    {"i >>= 1", "shrto(" I ",1)", "int", {}},
    {"i &= 1", "andto(" I ",1)", "int", {}},
    {"i |= 1", "orto(" I ",1)", "int", {}},
    {"p = 0", "assign(" P ",0)", "ptr(long)", {}},
};

INSTANTIATE_TEST_SUITE_P(Shapes, ExpressionTrees, ::testing::ValuesIn(shape_cases));

// Faults: the code, and what the parser made of the rest.
const TreeCase error_cases[] = {
    {"nosuch", "nil", "null", {4}},
    {"i + nosuch", I, "long", {7, 4}},  // listed most recent first
    {"(i", I, "long", {6}},
    {"sizeof int)", "4", "int", {6}},
    {"sizeof(int", "4", "int", {6}},
    {"w[1", "long(add(mul(4,1),frame(-48)))", "long", {6}},
    {"i ? 1 2", "cond(" I ",seq(1,2))", "int", {6}},
    {"- ", "nil", "null", {7}},
    {"(char) ", "nil", "null", {7}},
    {"i + ", I, "long", {7}},
    {"i * ", I, "long", {7}},
    {"i << ", I, "long", {7}},
    {"i == ", I, "long", {7}},
    {"i << << j", "shl(" I "," J ")", "int", {7}},  // the level goes on
    {"i == == j", "eq(" I "," J ")", "int", {7}},
    {"i * + j << 1", "shl(add(" I "," J "),1)", "int", {7}},  // lower levels go on
    {"i ? ", I, "long", {7}},
    {"i ? 1 : ", I, "long", {7}},
    {"i, ", "nil", "null", {7}},
    {"i, j, ", "nil", "null", {7, 7}},  // one per comma level
    {"w[]", "frame(-48)", "array(long)", {7}},
    {"f(, i)", "call(name(f),seq(" I "))", "int", {7}},
    {"mem", "long(frame(6))", "long", {12}},
    {"i[1]", "long(add(mul(4,1)," I "))", "long", {14}},
    {"i->m2", "long(" I ")", "long", {16, 14}},
    {"i(1)", "call(" I ",seq(1))", "long", {15}},
    {"st.zz", "frame(-56)", "struct", {16}},
    {"i.m1", I, "long", {16}},
    {"5 = i", "5", "int", {17}},
    {"++5", "5", "int", {17}},
    {"5++", "5", "int", {17}},
    {"&i = 1", "frame(-4)", "ptr(long)", {17}},
    {"i = ", I, "long", {17}},
    {"*i", I, "long", {18}},
    {"fl", "frame(-68)", "float", {18}},
    {"inc", "frame(-80)", "struct", {18}},
    {"st + 1", "add(frame(-56),1)", "struct", {19}},
    {"i + st", "add(" I ",frame(-56))", "long", {19}},
    {"f + 1", "add(name(f),1)", "fn(int)", {19}},
    {"(struct S *) q - 1", "sub(" Q ",mul(6,1))", "ptr(struct)", {}},
};

INSTANTIATE_TEST_SUITE_P(Faults, ExpressionTrees, ::testing::ValuesIn(error_cases));

// A missing operand ends the additive and multiplicative levels at once:
// an operator of the same level after it is not read.
TEST_F(ExpressionParser, MissingSumOrProductOperandEndsItsLevel) {
    const struct {
        const char* text;
        const char* tree;
        int current;
    } cases[] = {
        {"i + + j;\n", I, TK_PLUS},
        {"i * / j;\n", I, TK_SLASH},
        {"i + j * / 2;\n", "add(" I "," J ")", TK_SLASH},
        {"i * + j;\n", "add(" I "," J ")", TK_SEMICOLON},  // a lower level goes on
    };
    for (const auto& c : cases) {
        parse(c.text);
        EXPECT_EQ(tree_text(tree), c.tree) << c.text;
        EXPECT_EQ(current_token, c.current) << c.text;
        EXPECT_EQ(error_count, 1) << c.text;
    }
}

TEST_F(ExpressionParser, MemberWithoutNameLeavesTheTokenUnread) {
    Type* type = parse("q->3;\n");
    EXPECT_EQ(tree_text(tree), "long(frame(-24))");
    EXPECT_EQ(type_text(type), "struct");
    EXPECT_EQ(current_token, TK_NUMBER);
    EXPECT_EQ(listed_errors(), std::vector<int>{7});
}

TEST_F(ExpressionParser, LabelUsedAsAValueStaysCurrent) {
    EXPECT_EQ(parse("lab;\n"), nullptr);
    EXPECT_EQ(tree, nullptr);
    EXPECT_EQ(current_token, TK_IDENTIFIER);
    EXPECT_STREQ(token_identifier, "lab");
    EXPECT_EQ(listed_errors(), std::vector<int>{4});
}

TEST_F(ExpressionParser, StringLiteralIsALabelledAddress) {
    int label = next_label;
    Type* type = parse("\"ab\"[1];\n");
    EXPECT_EQ(tree_text(tree), "byte(add(mul(1,1),label(" + std::to_string(label) + ")))");
    EXPECT_EQ(type_text(type), "int");
    EXPECT_EQ(next_label, label + 1);
    EXPECT_TRUE(listed_errors().empty());
    EXPECT_EQ(type_text(parse("\"xyz\";\n")), "string");
}

TEST_F(ExpressionParser, UndeclaredNameBeforeParenthesisDeclaresAFunction) {
    Type* type = parse("later \n\t (1) + later();\n");
    EXPECT_EQ(tree_text(tree), "add(call(name(later),seq(1)),call(name(later)))");
    EXPECT_EQ(type_text(type), "int");
    Symbol* s = find_symbol("later", global_symbols.head());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->storage_class, SC_EXTERN);
    EXPECT_EQ(s->type, implicit_function_type);
    EXPECT_EQ(s->value, 0);
    EXPECT_EQ(s->next, nullptr);  // entered once, the second call found it
    EXPECT_TRUE(listed_errors().empty());
    // The symbol outlives the function: it is in the global pool.
    release_local_pool();
    EXPECT_STREQ(find_symbol("later", global_symbols.head())->name, "later");

    // A comment before the '(' hides it; so does no '(' at all.
    EXPECT_EQ(parse("other /* c */ (1);\n"), nullptr);
    EXPECT_EQ(error_count, 1);
    EXPECT_EQ(current_token, TK_LPAREN);
    EXPECT_EQ(parse("none;\n"), nullptr);
    EXPECT_EQ(error_count, 1);
    EXPECT_EQ(find_symbol("other", global_symbols.head()), nullptr);
    EXPECT_EQ(find_symbol("none", global_symbols.head()), nullptr);
}

TEST_F(ExpressionParser, FloatingConstantBeginsNothing) {
    EXPECT_EQ(parse("1.5;\n"), nullptr);
    EXPECT_EQ(tree, nullptr);
    EXPECT_EQ(current_token, TK_FLOAT);
    EXPECT_EQ(error_count, 0);
}

TEST_F(ExpressionParser, LocalHidesGlobal) {
    EXPECT_EQ(type_text(parse("i;\n")), "long");
    EXPECT_EQ(tree_text(tree), I);
}

// Nesting: the deepest parenthesised level the limit allows, and one more.
TEST_F(ExpressionParser, NestingLimitIsExact) {
    const int deepest = EXPRESSION_NESTING_LIMIT - 1;
    std::string inner = std::string(deepest, '(') + "i" + std::string(deepest, ')');
    // (Lines this long are listed in pieces: the errors are counted.)
    EXPECT_EQ(type_text(parse(inner + ";\n")), "long");
    EXPECT_EQ(tree_text(tree), I);
    EXPECT_EQ(error_count, 0);

    std::string over = std::string(deepest + 1, '(') + "i" + std::string(deepest + 1, ')');
    EXPECT_EQ(parse(over + ";\n"), nullptr);
    EXPECT_EQ(current_token, TK_SEMICOLON);
    EXPECT_EQ(error_count, 1);
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int k = 0; k < n; k++) out += s;
    return out;
}

// Far deeper input: one error 7, what lies deeper is skipped up to the
// bracket that closes it or the end of the statement, and the parse goes
// on with the next statement.
TEST_F(ExpressionParser, DeepInputIsCutOnce) {
    const int deep = 20000;
    const std::string cases[] = {
        repeat("(", deep) + "1" + repeat(")", deep),
        repeat("- ", deep) + "i + " + repeat("!~", deep) + "i",
        repeat("--", deep) + "i",
        repeat("(char)", deep) + "i",
        repeat("f(", deep) + "1" + repeat(")", deep),
        repeat("w[", deep) + "1" + repeat("]", deep),
        repeat("i = ", deep) + "1",
        repeat("i ? 1 : ", deep) + "2",
        repeat("1 ? ", deep) + "2" + repeat(" : 3", deep),
        repeat("*&", deep) + "i",
        "f(1, " + repeat("(", deep) + "2" + repeat(")", deep) + ", 3) + i",
    };
    for (const std::string& text : cases) {
        parse(text + ";\ni;\n");
        EXPECT_EQ(current_token, TK_SEMICOLON) << text.substr(0, 40);
        next_token();
        EXPECT_EQ(type_text(parse_expression(&tree)), "long") << text.substr(0, 40);
        EXPECT_EQ(error_count, 1) << text.substr(0, 40);
    }
}

// The height of a tree, without recursion.
int height(const ExprNode* root) {
    struct Item {
        const ExprNode* node;
        int depth;
    };
    std::vector<Item> stack{{root, 1}};
    int tallest = 0;
    while (!stack.empty()) {
        Item item = stack.back();
        stack.pop_back();
        if (!item.node) continue;
        if (item.depth > tallest) tallest = item.depth;
        int k = item.node->kind;
        if (k == EX_CONSTANT || (k >= EX_LABEL_ADDRESS && k <= EX_FRAME_ADDRESS)) continue;
        stack.push_back({item.node->left, item.depth + 1});
        if (k != EX_POSTINC && k != EX_POSTDEC) stack.push_back({item.node->right, item.depth + 1});
    }
    return tallest;
}

// Long left-associative chains are loops in the parser, but every later
// phase walks their trees: past the height bound one error 7, and the
// operators beyond it are dropped.
TEST_F(ExpressionParser, TreeHeightIsBounded) {
    const int terms = 3 * EXPRESSION_HEIGHT_LIMIT;
    std::string sum = "i";
    for (int k = 1; k < terms; k++) sum += " + i";
    EXPECT_EQ(type_text(parse(sum + ";\n")), "int");
    EXPECT_EQ(current_token, TK_SEMICOLON);
    int h = height(tree);
    EXPECT_GT(h, EXPRESSION_HEIGHT_LIMIT / 2);
    EXPECT_LE(h, EXPRESSION_HEIGHT_LIMIT + 2);
    simplify_expression(&tree);
    EXPECT_EQ(error_count, 1);

    // A walk down a list: each step adds a member offset and a load.
    std::string walk = "n";
    for (int k = 0; k < terms; k++) walk += "->next";
    EXPECT_EQ(type_text(parse(walk + ";\n")), "ptr(struct)");
    h = height(tree);
    EXPECT_GT(h, EXPRESSION_HEIGHT_LIMIT / 2);
    EXPECT_LE(h, EXPRESSION_HEIGHT_LIMIT + 2);
    EXPECT_EQ(current_token, TK_SEMICOLON);
    EXPECT_EQ(error_count, 1);
}

// A call's argument cells are walked by loops: a long list is no fault.
TEST_F(ExpressionParser, LongArgumentListIsKept) {
    const int n = 5000;
    std::string call = "f(0";
    for (int k = 1; k < n; k++) call += ", " + std::to_string(k);
    parse(call + ");\n");
    ASSERT_NE(tree, nullptr);
    int cells = 0;
    int32_t expected = n - 1;
    for (ExprNode* cell = tree->right; cell; cell = cell->right, expected--) {
        ASSERT_EQ(node_value(cell->left), expected);
        cells++;
    }
    EXPECT_EQ(cells, n);
    simplify_expression(&tree);
    EXPECT_EQ(error_count, 0);
}

}  // namespace
