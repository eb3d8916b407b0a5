// Statement parser: list building (blocks and case groups flatten into the
// list they stand in), the fields of each statement kind, labels and their
// numbers, the error codes with their recovery, the nesting limit, and the
// duplicate test of switch groups.
#include "test_support.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "declarations/symbols.h"
#include "driver/driver.h"
#include "driver/pools.h"
#include "expressions/expr_tree.h"
#include "expressions/statements.h"
#include "output/asm_writer.h"
#include "source/reader.h"
#include "source/tokenizer.h"

namespace {

class StatementParser : public ::testing::Test {
protected:
    void SetUp() override { support::reset_with_outputs(); }
    void TearDown() override { support::reset_all(); }

    // Makes `text` the source and reads its first token, as the driver does.
    void open_source(const std::string& text) { support::open_source_text(text); }

    // The statements of a function body: `text` follows the body's '{'.
    Statement* body(const std::string& text) {
        open_source(text);
        return parse_block();
    }

    // Reads the rest of the source, so every line is listed, and returns
    // the error codes of the listing in listing order.
    std::vector<int> listed_errors() { return support::listed_errors(); }

    // A local variable, for the labels that collide with one.
    static void declare_local(const char* name) {
        Symbol* symbol = pool_new<Symbol>();
        symbol->name = save_string(name);
        symbol->storage_class = SC_AUTO;
        symbol->value = -4;
        symbol->type = int_type;
        insert_symbol(symbol, &local_symbols);
    }
};

// The kinds along a list, and for expression statements the constant.
std::string shape(Statement* list) {
    std::string text;
    for (Statement* s = list; s; s = s->next) {
        if (!text.empty()) text += " ";
        if (s->kind == ST_EXPRESSION && s->expr && s->expr->kind == EX_CONSTANT)
            text += std::to_string(node_value(s->expr));
        else
            text += "k" + std::to_string(s->kind);
    }
    return text;
}

TEST_F(StatementParser, NestedBlocksFlattenIntoTheList) {
    Statement* list = body("1; { 2; { 3; } ; {} 4; } 5; }\n");
    EXPECT_EQ(shape(list), "1 2 3 4 5");
    EXPECT_EQ(current_token, TK_EOF);  // the closing '}' was read
    EXPECT_TRUE(listed_errors().empty());
}

TEST_F(StatementParser, EmptyBodiesAndAbsentPartsAreNull) {
    Statement* list = body("while (1) ; if (2) ; else 3; for (;;) 4; for (;;) {} return; }\n");
    ASSERT_EQ(shape(list), "k1 k4 k2 k2 k11");
    Statement* loop = list;
    EXPECT_EQ(loop->body, nullptr);
    EXPECT_EQ(node_value(loop->expr), 1);
    Statement* choice = loop->next;
    EXPECT_EQ(choice->body, nullptr);
    EXPECT_EQ(shape(choice->alt), "3");
    Statement* forever = choice->next;
    EXPECT_EQ(forever->aux_expr, nullptr);
    EXPECT_EQ(forever->expr, nullptr);
    EXPECT_EQ(forever->alt_expr, nullptr);
    EXPECT_EQ(shape(forever->body), "4");
    EXPECT_EQ(forever->next->body, nullptr);
    EXPECT_EQ(forever->next->next->expr, nullptr);
    EXPECT_TRUE(listed_errors().empty());
}

TEST_F(StatementParser, ForPartsAndDoCondition) {
    Statement* list = body("for (1; 2; 3) { 4; 5; } do 6; while (7); }\n");
    ASSERT_EQ(shape(list), "k2 k3");
    EXPECT_EQ(node_value(list->aux_expr), 1);
    EXPECT_EQ(node_value(list->expr), 2);
    EXPECT_EQ(node_value(list->alt_expr), 3);
    EXPECT_EQ(shape(list->body), "4 5");
    EXPECT_EQ(shape(list->next->body), "6");
    EXPECT_EQ(node_value(list->next->expr), 7);
    EXPECT_TRUE(listed_errors().empty());
}

TEST_F(StatementParser, ElseBelongsToTheNearestIf) {
    Statement* list = body("if (1) if (2) 3; else 4; }\n");
    ASSERT_EQ(shape(list), "k4");
    EXPECT_EQ(list->alt, nullptr);
    Statement* inner = list->body;
    ASSERT_EQ(shape(inner), "k4");
    EXPECT_EQ(shape(inner->body), "3");
    EXPECT_EQ(shape(inner->alt), "4");
}

TEST_F(StatementParser, SwitchGroupsAndTheirStatements) {
    Statement* list = body("switch (9) { case 1: case 2: { 5; 6; } 7; break; default: 8; } }\n");
    ASSERT_EQ(shape(list), "k5");
    EXPECT_EQ(node_value(list->expr), 9);
    Statement* g = list->body;
    ASSERT_EQ(shape(g), "k6 k6 k6");
    EXPECT_EQ(g->alt_flag, 0);
    EXPECT_EQ(g->aux, 1);
    EXPECT_EQ(g->body, nullptr);
    EXPECT_EQ(g->next->aux, 2);
    EXPECT_EQ(shape(g->next->body), "5 6 7 k8");
    EXPECT_EQ(g->next->next->alt_flag, 1);
    EXPECT_EQ(g->next->next->aux, 0);
    EXPECT_EQ(shape(g->next->next->body), "8");
    EXPECT_TRUE(listed_errors().empty());
}

TEST_F(StatementParser, LastStatementMayOmitItsSemicolon) {
    Statement* list = body("1; { 2 } 3 4; }\n");
    EXPECT_EQ(shape(list), "1 2 3 4");
    // '4' is not consumed by the missing ';' check after 3.
    EXPECT_EQ(listed_errors(), std::vector<int>{6});
}

TEST_F(StatementParser, GotoAndLabelShareTheNumberOfTheFirstMention) {
    int first = next_label;
    Statement* list = body("goto out; back: 1; goto back; out: 2; }\n");
    ASSERT_EQ(shape(list), "k7 k10 1 k7 k10 2");
    EXPECT_EQ(list->aux, first);                   // goto out
    EXPECT_EQ(list->next->aux, first + 1);         // back:
    EXPECT_EQ(list->next->next->next->aux, first + 1);
    EXPECT_EQ(list->next->next->next->next->aux, first);
    EXPECT_EQ(next_label, first + 2);
    Symbol* out = find_symbol("out", local_symbols.head());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->storage_class, SC_LABEL);
    EXPECT_EQ(out->type, nullptr);
    EXPECT_TRUE(listed_errors().empty());
}

TEST_F(StatementParser, LabelLookAheadSkipsBlanksButNotComments) {
    Statement* list = body("here \n\t : 1; if (1) there: 2; 3; }\n");
    // The label is the whole then-part; 2 is the statement after the if.
    ASSERT_EQ(shape(list), "k10 1 k4 2 3");
    EXPECT_EQ(shape(list->next->next->body), "k10");
    Statement* other = body("x /* c */ : 1; }\n");
    EXPECT_EQ(other->kind, ST_EXPRESSION);
    EXPECT_EQ(find_symbol("x", local_symbols.head()), nullptr);
}

// Error codes of the statement parser and how the parse goes on.
struct ErrorCase {
    const char* text;       // body after its '{'
    const char* shape;      // the resulting list
    std::vector<int> codes; // in listing order
};

// Test names show the source text of the case.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    std::string text = c.text;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    *os << text;
}

class StatementErrors : public StatementParser,
                        public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(StatementErrors, AreReportedAndTheParseGoesOn) {
    const ErrorCase& c = GetParam();
    declare_local("v");
    Statement* list = body(c.text);
    EXPECT_EQ(shape(list), c.shape) << c.text;
    EXPECT_EQ(listed_errors(), c.codes) << c.text;
}

const ErrorCase error_cases[] = {
    // goto without a name: no record, the token stays.
    {"goto 5; 1; }\n", "5 1", {7}},
    // while / if without '(': the record alone, the token stays.
    {"while 1; 2; }\n", "k1 1 2", {20}},
    {"if 1; 2; }\n", "k4 1 2", {20}},
    // a failed condition: null expr, the parse goes on at ')'.
    {"while () 1; }\n", "k1", {20}},
    // a failed expression statement skips one token.
    {"case 1; 2; }\n", "k0 1 2", {6, 20}},
    // a type keyword in an inner block is no declaration.
    {"{ int; 2; } }\n", "k0 2", {20}},
    // do: no while, or no '(' after it.
    {"do 1; 2; }\n", "k3 2", {21}},
    {"do 1; while 2; }\n", "k3 2", {6, 20}},
    // a switch body token that starts no group is skipped.
    {"switch (1) { 5; case 1: 2; } }\n", "k5", {22, 22}},
    // duplicates: two equal cases, two defaults.
    {"switch (1) { case 3: 1; case 3: 2; } }\n", "k5", {23}},
    {"switch (1) { default: 1; default: 2; } }\n", "k5", {23}},
    // a label defined twice keeps its number; a label naming a local.
    {"a: a: 1; }\n", "k10 k10 1", {24}},
    {"v: 1; goto v; 2; }\n", "1 2", {24, 24}},
    // break with no loop or switch around it, continue with no loop: no
    // record (no branch to a missing target), also after a loop has ended.
    {"break; 1; }\n", "1", {20}},
    {"continue 1; }\n", "1", {6, 20}},
    {"while (1) 1; if (2) break; }\n", "k1 k4", {20}},
    {"switch (1) { case 1: continue; } }\n", "k5", {20}},
};

TEST_F(StatementParser, BreakAndContinueInsideTheirTargets) {
    Statement* list = body(
        "while (1) { switch (2) { case 1: continue; } break; } do break; while (3);"
        " for (;;) if (4) continue; switch (5) { default: break; } }\n");
    ASSERT_EQ(shape(list), "k1 k3 k2 k5");
    EXPECT_EQ(shape(list->body), "k5 k8");
    EXPECT_EQ(shape(list->body->body->body), "k9");
    EXPECT_EQ(shape(list->next->body), "k8");
    EXPECT_EQ(shape(list->next->next->body->body), "k9");
    EXPECT_EQ(shape(list->next->next->next->body->body), "k8");
    EXPECT_TRUE(listed_errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Codes, StatementErrors, ::testing::ValuesIn(error_cases));

TEST_F(StatementParser, LabelDefinedTwiceIsOneNumber) {
    Statement* list = body("a: 1; a: 2; }\n");
    ASSERT_EQ(shape(list), "k10 1 k10 2");
    EXPECT_EQ(list->aux, list->next->next->aux);
}

TEST_F(StatementParser, EndOfInputInOpenListsIsReportedOnce) {
    for (const char* text : {"1; { 2; { 3;\n", "switch (1) { case 1: 2;\n", "{\n"}) {
        error_count = 0;
        Statement* list = body(text);
        (void)list;
        EXPECT_EQ(current_token, TK_EOF) << text;
        EXPECT_EQ(error_count, 1) << text;
    }
    EXPECT_EQ(shape(body("1; { 2; { 3;\n")), "1 2 3");
}

// Nesting far beyond the limit: one error 20 for the statement at the
// limit, what lies deeper is skipped, and the parse goes on after it.
TEST_F(StatementParser, DeepNestingIsCutAtTheLimit) {
    struct Deep {
        std::string open, inner, close;
    };
    const int n = 5000;
    std::vector<Deep> shapes = {
        {"{", "1;", "}"},
        {"if (1) ", "1;", ""},
        {"if (1) 2; else ", "1;", ""},
        {"if (1) { 2; } else ", "1;", ""},
        {"while (1) ", "1;", ""},
        {"for (;;) {", "1;", "}"},
        {"switch (1) { case 1: ", "1;", "}"},
        {"do ", "1;", " while (1);"},
    };
    for (const Deep& d : shapes) {
        std::string text;
        for (int i = 0; i < n; ++i) text += d.open;
        text += d.inner;
        for (int i = 0; i < n; ++i) text += d.close;
        text += " 42; }\n";
        error_count = 0;
        Statement* list = body(text);
        ASSERT_NE(list, nullptr) << d.open;
        Statement* last = list;
        while (last->next) last = last->next;
        EXPECT_EQ(shape(last), "42") << d.open;
        EXPECT_EQ(current_token, TK_EOF) << d.open;
        // One for the statement at the limit; in an else-if chain the
        // statements of the if at the limit are cut one by one (at most
        // its then-part's inner statement, the then-part, the else-part).
        EXPECT_GE(error_count, 1) << d.open;
        EXPECT_LE(error_count, 3) << d.open;
    }
}

// The limit counts the statement itself: a statement inside LIMIT - 1
// blocks is read, one inside LIMIT blocks is not.
TEST_F(StatementParser, NestingLimitBoundary) {
    for (int blocks : {STATEMENT_NESTING_LIMIT - 1, STATEMENT_NESTING_LIMIT}) {
        std::string text;
        for (int i = 0; i < blocks; ++i) text += "{";
        text += "7;";
        for (int i = 0; i < blocks; ++i) text += "}";
        text += " 8; }\n";
        error_count = 0;
        bool within = blocks < STATEMENT_NESTING_LIMIT;
        EXPECT_EQ(shape(body(text)), within ? "7 8" : "8") << blocks;
        EXPECT_EQ(error_count, within ? 0 : 1) << blocks;
    }
}

// has_duplicate_case on hand-built group lists.
struct DuplicateCase {
    std::vector<std::pair<int, int>> groups;  // (default flag, value)
    bool duplicate;
    const char* console;
};

void PrintTo(const DuplicateCase& c, std::ostream* os) {
    for (const auto& group : c.groups) *os << (group.first ? "d" : "c") << group.second << " ";
}

class DuplicateGroups : public ::testing::TestWithParam<DuplicateCase> {};

TEST_P(DuplicateGroups, FirstPairInOrderIsReported) {
    const DuplicateCase& c = GetParam();
    std::vector<Statement> records(c.groups.size());
    for (size_t i = 0; i < records.size(); ++i) {
        records[i] = Statement{};
        records[i].kind = ST_CASE;
        records[i].alt_flag = c.groups[i].first;
        records[i].aux = c.groups[i].second;
        records[i].next = i + 1 < records.size() ? &records[i + 1] : nullptr;
    }
    // A group with statements counts like one without.
    Statement filler{};
    if (!records.empty()) records[0].body = &filler;
    testing::internal::CaptureStdout();
    bool found = has_duplicate_case(records.empty() ? nullptr : &records[0]);
    std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(found, c.duplicate);
    EXPECT_EQ(console, c.console);
}

const DuplicateCase duplicate_cases[] = {
    {{}, false, ""},
    {{{0, 1}, {0, 2}, {1, 0}, {0, 3}}, false, ""},
    {{{0, 5}, {0, 6}, {0, 5}}, true, " duplicate case label 5\n"},
    {{{1, 0}, {0, 1}, {1, 0}}, true, " duplicate case label 0\n"},
    // a default and a case of value 0 are no pair.
    {{{1, 0}, {0, 0}}, false, ""},
    // the first p with a partner wins: 7 before 8.
    {{{0, 7}, {0, 8}, {0, 8}, {0, 7}}, true, " duplicate case label 7\n"},
    {{{0, -3}, {0, -3}}, true, " duplicate case label -3\n"},
    // a default pair whose first default comes before a case pair.
    {{{1, 0}, {0, 5}, {0, 5}, {1, 0}}, true, " duplicate case label 0\n"},
    {{{0, 5}, {1, 0}, {1, 0}, {0, 5}}, true, " duplicate case label 5\n"},
    {{{0, 2}, {0, 2}, {0, 2}}, true, " duplicate case label 2\n"},
    {{{0, 9}, {0, 3}, {1, 0}, {0, 1}, {0, 3}}, true, " duplicate case label 3\n"},
};

INSTANTIATE_TEST_SUITE_P(Pairs, DuplicateGroups, ::testing::ValuesIn(duplicate_cases));

TEST(DuplicateGroupsLong, ManyDistinctCasesAndOneRepeat) {
    const int n = 20000;
    std::vector<Statement> records(n + 1);
    for (int i = 0; i <= n; ++i) {
        records[i] = Statement{};
        records[i].kind = ST_CASE;
        records[i].aux = i < n ? (i * 7919) % n : 4242 * 7919 % n;
        records[i].next = i < n ? &records[i + 1] : nullptr;
    }
    testing::internal::CaptureStdout();
    EXPECT_TRUE(has_duplicate_case(&records[0]));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " duplicate case label " + std::to_string(4242 * 7919 % n) + "\n");
    records[n - 1].next = nullptr;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(has_duplicate_case(&records[0]));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
