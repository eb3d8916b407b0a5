// The register facts of -O on lists the code generator writes only in
// rare combinations: a frame slot held across a call (and not when an
// address of the frame is taken), a label named by anything but a branch,
// writes beside and through a pointer, a loop whose back edge changes or
// keeps what a register holds.
#include "codegen/instructions.h"
#include "optimize/flow.h"
#include "optimize/values.h"
#include "optimize_fixture.h"

using namespace opttest;

namespace {

// Each test builds lists by hand, runs propagate_values() over the whole list and counts one
// load's text before and after, so a case shows whether the repeated load was recognised as a
// value d3 already holds.
class OptValues : public ::testing::Test {
protected:
    void SetUp() override { fresh_writer(); }
    void TearDown() override { fresh_writer(); }
};

void link() { op(OP_LINK, SZ_NONE, a(6), imm(-8)); }
// Uses d3 (so that its loads are not dead) and returns.
void use_d3_and_return() {
    // This read of d3 keeps the load before it alive, so a load that disappears does so because it
    // repeats a known value. The pushed long needs no pop, as unlk resets a7 from a6.
    op(OP_MOVE, SZ_LONG, d(3), push());
    op(OP_JSR, SZ_NONE, global("g"));
    op(OP_UNLK, SZ_NONE, a(6));
    op(OP_RTS, SZ_NONE, nullptr);
}

struct Case {
    const char* name;
    void (*emit)();
    bool second_load_goes;  // the last `move.l 8(a6),d3` (or its like)
};

int count_text(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

// `load` must be spelled exactly as code_text() writes it, tab included: text that matches nothing
// counts 0 both times, which satisfies a case expecting no change.
void check(const Case* cases, size_t count, const char* load) {
    for (size_t i = 0; i < count; i++) {
        fresh_writer();
        cases[i].emit();
        int before = count_text(code_text(), load);
        // The label map has to describe the finished list before the values are followed across
        // its branches.
        build_label_map();
        propagate_values();
        // Exactly one load may go. With two in the list, a `true` case expects 1 left and a
        // `false` case 2; which of them went is not checked.
        EXPECT_EQ(count_text(code_text(), load), before - (cases[i].second_load_goes ? 1 : 0))
            << cases[i].name << "\n" << code_text();
    }
}

TEST_F(OptValues, FrameSlotsAndLabels) {
    const Case cases[] = {
        {"a frame slot outlives a call", [] {
             // Dropping the second load needs both halves of the fact to survive the jsr: d3
             // unchanged and 8(a6) unwritten.
             link();
             op(OP_MOVE, SZ_LONG, slot(6, 8), d(3));
             op(OP_JSR, SZ_NONE, global("f"));
             op(OP_MOVE, SZ_LONG, slot(6, 8), d(3));
             use_d3_and_return();
         }, true},
        {"the frame's address taken: the call may write the slot", [] {
             link();
             op(OP_MOVE, SZ_LONG, slot(6, 8), d(3));
             op(OP_LEA, SZ_NONE, slot(6, 8), a(0));
             op(OP_MOVE, SZ_LONG, a(0), push());
             op(OP_JSR, SZ_NONE, global("f"));
             op(OP_MOVE, SZ_LONG, slot(6, 8), d(3));
             use_d3_and_return();
         }, false},
        {"a label only fallen into and branched to with the value", [] {
             // Both ways to label 1 arrive with d3 equal to 8(a6): the beq directly, the
             // fall-through after a move that only reads d3.
             link();
             op(OP_MOVE, SZ_LONG, slot(6, 8), d(3));
             op(OP_TST, SZ_LONG, d(1));
             op(OP_BEQ, SZ_NONE, label_operand(1));
             op(OP_MOVE, SZ_LONG, d(3), d(0));
             emit_label(1);
             op(OP_MOVE, SZ_LONG, slot(6, 8), d(3));
             use_d3_and_return();
         }, true},
        {"the same label named by an lea", [] {
             // Differs from the case above only in the lea. With its address in a register, the
             // label may be reached by other ways than the branches, so nothing known before it
             // can be kept.
             link();
             op(OP_LEA, SZ_NONE, label_operand(1), a(0));
             op(OP_MOVE, SZ_LONG, slot(6, 8), d(3));
             op(OP_TST, SZ_LONG, d(1));
             op(OP_BEQ, SZ_NONE, label_operand(1));
             op(OP_MOVE, SZ_LONG, d(3), d(0));
             emit_label(1);
             op(OP_MOVE, SZ_LONG, slot(6, 8), d(3));
             use_d3_and_return();
         }, false},
        {"one way in holds another value", [] {
             // The beq arrives with d3 equal to 8(a6), the fall-through with d3 equal to d0; a
             // fact survives the label only if both agree.
             link();
             op(OP_MOVE, SZ_LONG, slot(6, 8), d(3));
             op(OP_TST, SZ_LONG, d(1));
             op(OP_BEQ, SZ_NONE, label_operand(1));
             op(OP_MOVE, SZ_LONG, d(0), d(3));
             emit_label(1);
             op(OP_MOVE, SZ_LONG, slot(6, 8), d(3));
             use_d3_and_return();
         }, false},
        {"a slot written between", [] {
             // The long at 8(a6) covers bytes 8-11 and the word store bytes 10-11, so the overlap
             // ends what was known of d3.
             link();
             op(OP_MOVE, SZ_LONG, slot(6, 8), d(3));
             op(OP_MOVE, SZ_WORD, d(0), slot(6, 10));
             op(OP_MOVE, SZ_LONG, slot(6, 8), d(3));
             use_d3_and_return();
         }, false},
        {"a slot beside written", [] {
             // The store covers bytes 12-15, clear of 8-11, and the push through a7 must not count
             // as a write to the slot either.
             link();
             op(OP_MOVE, SZ_LONG, slot(6, 8), d(3));
             op(OP_MOVE, SZ_LONG, d(0), slot(6, 12));
             op(OP_MOVE, SZ_LONG, d(0), push());
             op(OP_MOVE, SZ_LONG, slot(6, 8), d(3));
             use_d3_and_return();
         }, true},
    };
    check(cases, sizeof cases / sizeof cases[0], "move.l\t8(a6),d3");
}

TEST_F(OptValues, PointersAndLoops) {
    const Case cases[] = {
        {"a write beside the place through the same pointer", [] {
             // Same base register, unchanged in between: bytes 0-3 from a2 are loaded and 4-7
             // written, so they cannot overlap.
             link();
             op(OP_MOVE, SZ_LONG, make_operand(AM_IND, 2), d(3));
             op(OP_MOVE, SZ_LONG, d(0), slot(2, 4));
             op(OP_MOVE, SZ_LONG, make_operand(AM_IND, 2), d(3));
             use_d3_and_return();
         }, true},
        {"a write through another pointer", [] {
             // a0 may hold the same address as a2, so the store may change the long that was
             // loaded.
             link();
             op(OP_MOVE, SZ_LONG, make_operand(AM_IND, 2), d(3));
             op(OP_MOVE, SZ_LONG, d(0), make_operand(AM_IND, 0));
             op(OP_MOVE, SZ_LONG, make_operand(AM_IND, 2), d(3));
             use_d3_and_return();
         }, false},
        {"a loop that keeps the place", [] {
             // The load inside the loop goes: on entry and on the branch back d3 equals (a2),
             // since the body changes only d4 and d5.
             link();
             op(OP_MOVE, SZ_LONG, make_operand(AM_IND, 2), d(3));
             emit_label(1);
             op(OP_MOVE, SZ_LONG, make_operand(AM_IND, 2), d(3));
             op(OP_ADD, SZ_LONG, d(3), d(4));
             op(OP_SUB, SZ_LONG, imm(1), d(5));
             op(OP_BNE, SZ_NONE, label_operand(1));
             use_d3_and_return();
         }, true},
        {"a loop whose back edge moves the pointer", [] {
             // With a2 at 1000, d3 holds the long from 1000 when the branch goes back, but a2 is
             // then 1004, so the load in the loop must stay.
             link();
             op(OP_MOVE, SZ_LONG, make_operand(AM_IND, 2), d(3));
             emit_label(1);
             op(OP_MOVE, SZ_LONG, make_operand(AM_IND, 2), d(3));
             op(OP_ADD, SZ_LONG, d(3), d(4));
             op(OP_ADD, SZ_LONG, imm(4), a(2));
             op(OP_SUB, SZ_LONG, imm(1), d(5));
             op(OP_BNE, SZ_NONE, label_operand(1));
             use_d3_and_return();
         }, false},
    };
    check(cases, sizeof cases / sizeof cases[0], "move.l\t(a2),d3");
}

}  // namespace
