// The debugging dump: the words of PASS68_DUMP, the tree text of every
// leaf, the statement outline, and the code dump, which must leave the
// text staged for the outputs in its order.
#include <gtest/gtest.h>

#include "codegen/dump.h"
#include "driver/pools.h"
#include "output/asm_writer.h"
#include "output/text_out.h"
#include "test_support.h"

namespace {

class Dump : public ::testing::Test {
protected:
    void SetUp() override { support::reset_with_outputs(); }
    void TearDown() override { support::reset_all(); }

    static std::string written(void (*fn)(FILE*)) {
        FILE* f = tmpfile();
        fn(f);
        std::string text = support::read_back(f);
        fclose(f);
        return text;
    }
};

TEST_F(Dump, FlagsAreWholeWordsOfTheList) {
    struct Case { const char* text; int flags; };
    // Words are split at commas alone and must match whole: "code,,x,trees" skips the empty and
    // the unknown word and gives both flags, while "trees code" is one unknown word and gives 0.
    const Case cases[] = {
        {"trees", DUMP_TREES}, {"code", DUMP_CODE}, {"trees,code", DUMP_TREES | DUMP_CODE},
        {"code,,x,trees", DUMP_TREES | DUMP_CODE}, {"", 0}, {nullptr, 0}, {"tree", 0},
        {"codes", 0}, {"trees code", 0}, {",code,", DUMP_CODE},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_dump_flags(c.text), c.flags) << (c.text ? c.text : "null");
}

TEST_F(Dump, TreeTextNamesEveryLeaf) {
    struct Case { ExprNode* tree; const char* text; };
    ExprNode* step = new_expr_node(EX_POSTDEC, new_value_node(EX_REGISTER, 3), nullptr);
    // The step is a field of its own, not an operand, and shows up as the 4 in postdec(d3,4).
    step->step = 4;
    // Registers 8 to 15 print as a0 to a7, the number less 8. 16 is past both banks and 99 has no
    // name, so the raw number is shown. An absent second operand is left out, not printed as nil,
    // as in call(name(g)).
    const Case cases[] = {
        {nullptr, "nil"},
        {new_value_node(EX_CONSTANT, -7), "-7"},
        {new_value_node(EX_REGISTER, 0), "d0"},
        {new_value_node(EX_REGISTER, 7), "d7"},
        {new_value_node(EX_REGISTER, 8), "a0"},
        {new_value_node(EX_REGISTER, 15), "a7"},
        {new_value_node(EX_REGISTER, 16), "reg(16)"},
        {new_value_node(EX_FRAME_ADDRESS, -8), "frame(-8)"},
        {new_value_node(EX_LABEL_ADDRESS, 12), "label(12)"},
        {new_name_node("f"), "name(f)"},
        {step, "postdec(d3,4)"},
        {new_expr_node(EX_CALL, new_name_node("g"), nullptr), "call(name(g))"},
        {new_expr_node(99, new_value_node(EX_CONSTANT, 1), nullptr), "kind99(1)"},
    };
    for (const Case& c : cases) EXPECT_EQ(tree_text(c.tree), c.text);
    // A named kind must be found again by its name, so two kinds sharing one would fail. Numbers
    // without a name are skipped, and a kind numbered above EX_ULT is not reached.
    for (int kind = 0; kind <= EX_ULT; kind++) {
        const char* name = expr_kind_name(kind);
        if (name) {
            EXPECT_EQ(expr_kind_named(name), kind) << name;
        }
    }
    EXPECT_EQ(expr_kind_named("nosuch"), -1);
}

using support::st;

TEST_F(Dump, StatementsAreOutlinedWithTheirTrees) {
    // A for keeps its test in the main expression, its start in aux_expr and its step in alt_expr;
    // a null step still gets its line, as "step nil".
    Statement* loop = st(ST_FOR, new_value_node(EX_REGISTER, 3), st(ST_BREAK));
    loop->aux_expr = new_value_node(EX_CONSTANT, 0);
    loop->alt_expr = nullptr;
    Statement* choice = st(ST_IF, new_value_node(EX_REGISTER, 4), st(ST_RETURN));
    choice->alt = st(ST_GOTO);
    choice->alt->aux = 7;
    Statement* group = st(ST_CASE, nullptr, st(ST_CONTINUE));
    // aux holds the value of a case, as it holds the label number of the goto above; alt_flag
    // makes a case the default.
    group->aux = -2;
    Statement* fallback = st(ST_CASE);
    fallback->alt_flag = 1;
    group->next = fallback;
    loop->next = choice;
    // Statements chained by next print at the same depth, while the group passed as the switch's
    // body goes two spaces deeper.
    choice->next = st(ST_SWITCH, new_value_node(EX_REGISTER, 5), group);
    FILE* f = tmpfile();
    dump_statements(f, loop);
    EXPECT_EQ(support::read_back(f),
              "  for 0\n"
              "    test d3\n"
              "    step nil\n"
              "    break\n"
              "  if d4\n"
              "    return nil\n"
              "  else\n"
              "    goto 7\n"
              "  switch d5\n"
              "    case -2\n"
              "      continue\n"
              "    default\n");
    fclose(f);
}

// While a file is compiled the outputs' text is held back; a dump in the
// middle writes its own text at once and leaves theirs in order.
TEST_F(Dump, CodeDumpLeavesTheHeldOutputsInOrder) {
    text_hold();
    write_named_label("before");
    text_begin(listing_file);
    text_string("listed\n");
    text_end();
    emit_instruction(OP_RTS, SZ_NONE, nullptr, nullptr);
    emit_label(3);
    std::string dumped = support::code_text();
    write_named_label("after");
    text_release();
    // The rts and its label appear in the dump alone, and the held text appears only in its own
    // files, with "before" still ahead of "after".
    EXPECT_EQ(dumped, "\trts\nt_L3:\n");
    EXPECT_EQ(support::read_back(assembly_file), "\tEVEN\nbefore:\n\tEVEN\nafter:\n");
    EXPECT_EQ(support::read_back(listing_file), "listed\n");
}

}  // namespace
