// The entries a walk after a note of the list looks at: those changed,
// inserted or next to a removed one, with the ones near them, the labels
// nothing names any more and the branches to a label before a change.
#include <string>
#include "codegen/instructions.h"
#include "optimize/flow.h"
#include "optimize/touched.h"
#include "optimize_fixture.h"

using namespace opttest;

namespace {

class OptTouched : public ::testing::Test {
protected:
    void SetUp() override { fresh_writer(); }
    void TearDown() override { fresh_writer(); }
};

constexpr int LENGTH = 40;

// `bra 7` first, label 7 at 30 and label 8 at 35 (named by nothing), moves
// between.
Instruction* build() {
    op(OP_BRA, SZ_NONE, label_operand(7));
    for (int i = 1; i < LENGTH; i++) {
        if (i == 30) emit_label(7);
        else if (i == 35) emit_label(8);
        else op(OP_MOVE, SZ_LONG, d(i % 8), d((i + 1) % 8));
    }
    build_label_map();
    return instruction_list.head;
}

Instruction* nth(int n) {
    Instruction* e = instruction_list.head;
    while (n-- > 0) e = e->next;
    return e;
}

// The marks of the list as a row of '+' and '.', taken.
std::string marks() {
    std::string row;
    for (Instruction* e = instruction_list.head; e; e = e->next) row += take_mark(e) ? '+' : '.';
    return row;
}

// The row for a list whose entries `from` to `to` are marked.
std::string span(int length, int from, int to) {
    std::string row(length, '.');
    for (int i = from; i <= to; i++) row[i] = '+';
    return row;
}

TEST_F(OptTouched, NothingChangedIsNoChange) {
    build();
    note_entries();
    EXPECT_FALSE(mark_changed_entries());
}

TEST_F(OptTouched, ChangesMarkTheirNeighbours) {
    struct Case {
        const char* name;
        void (*edit)();
        int length;
        int from, to;
    };
    // Label 8 (at 35) is named by nothing: marked in every case.
    const Case cases[] = {
        {"operand replaced", [] { nth(20)->src = imm(5); }, LENGTH, 13, 32},
        {"opcode changed", [] { nth(20)->opcode = OP_ADD; }, LENGTH, 13, 32},
        {"entry removed (the one before shows it)", [] { unlink_instruction(nth(20)); }, LENGTH - 1, 12, 31},
        {"entry inserted", [] { insert_after(nth(20), new_code_entry(OP_TST, SZ_LONG, d(1), nullptr)); },
         LENGTH + 1, 13, 33},
    };
    for (const Case& c : cases) {
        fresh_writer();
        build();
        note_entries();
        c.edit();
        EXPECT_TRUE(mark_changed_entries()) << c.name;
        std::string want = span(c.length, c.from, c.to);
        want[c.length - 5] = '+';
        EXPECT_EQ(marks(), want) << c.name;
    }
}

TEST_F(OptTouched, LabelsNearAChangeMarkTheirBranches) {
    build();
    note_entries();
    // Label 7 stands eight entries before: the bra at the head is marked.
    nth(33)->src = imm(1);
    EXPECT_TRUE(mark_changed_entries());
    std::string want = span(LENGTH, 26, LENGTH - 1);
    want[0] = '+';
    EXPECT_EQ(marks(), want);
}

TEST_F(OptTouched, AWalkLooksAtEntriesMadeAfterTheNoteOnce) {
    build();
    note_entries();
    Instruction* made = insert_after(nth(3), new_code_entry(OP_TST, SZ_LONG, d(1), nullptr));
    EXPECT_TRUE(take_mark(made));
    EXPECT_FALSE(take_mark(made));
}

TEST_F(OptTouched, AFiredRuleMarksAround) {
    build();
    note_entries();
    EXPECT_TRUE(mark_around_change(nth(20)));
    EXPECT_EQ(marks(), span(LENGTH, 12, 32));
}

}  // namespace
