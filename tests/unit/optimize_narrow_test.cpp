// The -O rules on register parts: lists the code generator does not write
// from C in these shapes (a copy read wide later, a flag read after the
// extension, a read on the next turn of a loop, a restore), on which an
// extension must stay or may go, and a narrow load into its target.
#include "codegen/instructions.h"
#include "optimize/flow.h"
#include "optimize/results.h"
#include "optimize/rules.h"
#include "optimize_fixture.h"

using namespace opttest;

namespace {

// Besides starting each test on a fresh list, the fixture puts result_read_at_return back to true,
// because one case turns it off and later tests must not inherit that.
class OptNarrow : public ::testing::Test {
protected:
    void SetUp() override { fresh_writer(); }
    void TearDown() override {
        result_read_at_return = true;
        fresh_writer();
    }
};

// Writes bits 0-7 of d0 and leaves bits 8-31 as they were; the cases turn on who reads those upper
// bits.
void load_byte() { op(OP_MOVE, SZ_BYTE, at(0), d(0)); }
void ext(int size) { op(OP_EXT, size, d(0)); }
// Ends d0's life before the return. While result_read_at_return is true, a bare rts counts as a
// reader of d0 and would decide the case by itself.
void clear_d0_rts() {
    op(OP_MOVE, SZ_LONG, imm(0), d(0));
    op(OP_RTS, SZ_NONE, nullptr);
}

struct Case {
    const char* name;
    void (*emit)();
    bool fires;
};

// Applies `rule` to the first entry of `opcode` in each case's list.
void check(const Case* cases, size_t count, int opcode, bool (*rule)(Instruction*)) {
    for (size_t i = 0; i < count; i++) {
        fresh_writer();
        // Set before emit(), since a case may turn it off while writing its list.
        result_read_at_return = true;
        cases[i].emit();
        build_label_map();
        Instruction* entry = instruction_list.head;
        while (entry && entry->opcode != opcode) entry = entry->next;
        ASSERT_NE(entry, nullptr) << cases[i].name;
        // Only the rule's answer is compared, not the list it leaves behind.
        EXPECT_EQ(rule(entry), cases[i].fires) << cases[i].name;
    }
}

TEST_F(OptNarrow, ExtensionGoesOnlyWhenNoWiderReaderFollows) {
    const Case cases[] = {
        {"stored as a byte", [] {
             // ext.w changes bits 8-15, the store reads bits 0-7, and the clear then overwrites
             // d0, so nothing sees the extension.
             load_byte(); ext(SZ_WORD);
             op(OP_MOVE, SZ_BYTE, d(0), at(1));
             clear_d0_rts();
         }, true},
        {"stored as a word", [] {
             load_byte(); ext(SZ_WORD);
             op(OP_MOVE, SZ_WORD, d(0), at(1));
             clear_d0_rts();
         }, false},
        {"its flags tested", [] {
             // The branch reads the flags ext.w has just set, so the extension stays although d0
             // itself is overwritten unread.
             load_byte(); ext(SZ_WORD);
             op(OP_BEQ, SZ_NONE, label_operand(1));
             emit_label(1);
             clear_d0_rts();
         }, false},
        {"copied, the copy stored as a byte", [] {
             // The long copy alone does not count as a wide read: what matters is how d3 is used,
             // here as a byte until the clear ends its life.
             load_byte(); ext(SZ_LONG);
             op(OP_MOVE, SZ_LONG, d(0), d(3));
             op(OP_MOVE, SZ_BYTE, d(3), at(1));
             op(OP_MOVE, SZ_LONG, imm(0), d(3));
             clear_d0_rts();
         }, true},
        {"copied, the copy added as a long", [] {
             load_byte(); ext(SZ_LONG);
             op(OP_MOVE, SZ_LONG, d(0), d(3));
             op(OP_ADD, SZ_LONG, d(3), d(4));
             clear_d0_rts();
         }, false},
        {"an index", [] {
             // d0 is read inside an address here, as the index beside a1, not as an operand of its
             // own.
             load_byte(); ext(SZ_LONG);
             op(OP_MOVE, SZ_LONG, make_operand(AM_INDEX_D, 1, C(0), 0), d(1));
             clear_d0_rts();
         }, false},
        {"the value returned", [] {
             load_byte(); ext(SZ_LONG);
             op(OP_RTS, SZ_NONE, nullptr);
         }, false},
        {"returned by a function without a value", [] {
             result_read_at_return = false;
             load_byte(); ext(SZ_LONG);
             op(OP_RTS, SZ_NONE, nullptr);
         }, true},
        {"in a register restored before the return", [] {
             // In a pop, mask bit 3 ($0008) stands for d3, so the restore overwrites the copy
             // before anything reads it.
             load_byte(); ext(SZ_LONG);
             op(OP_MOVE, SZ_LONG, d(0), d(3));
             op(OP_MOVEM, SZ_LONG, copy_operand(pop_operand), mask_operand(0x0008));
             clear_d0_rts();
         }, true},
        {"read wide on the next turn", [] {
             // Falling out of the loop meets the clear of d0, but the branch back reaches the
             // add.l, which reads all 32 bits.
             emit_label(1);
             op(OP_ADD, SZ_LONG, d(0), d(4));
             op(OP_MOVE, SZ_BYTE, make_operand(AM_POSTINC, 0), d(0));
             ext(SZ_LONG);
             op(OP_SUB, SZ_LONG, imm(1), d(1));
             op(OP_BNE, SZ_NONE, label_operand(1));
             clear_d0_rts();
         }, false},
        {"a call in between", [] {
             // After the jsr d0 holds what the call left there, so the long store does not read
             // the extended value.
             load_byte(); ext(SZ_LONG);
             op(OP_JSR, SZ_NONE, make_operand(AM_ABS, 0, NA("f")));
             op(OP_MOVE, SZ_LONG, d(0), at(1));
             clear_d0_rts();
         }, true},
    };
    check(cases, sizeof cases / sizeof cases[0], OP_EXT, rule_drop_unread_extension);
}

TEST_F(OptNarrow, NarrowLoadGoesToItsTarget) {
    const Case cases[] = {
        {"extended whole, stored long", [] {
             load_byte(); ext(SZ_WORD); ext(SZ_LONG);
             op(OP_MOVE, SZ_LONG, d(0), d(3));
             op(OP_MOVE, SZ_LONG, d(3), at(1));
             clear_d0_rts();
         }, true},
        {"a byte, the target stored as a byte", [] {
             // Loading straight into d3 would leave other bits 8-31 there than the copy does,
             // which is harmless while d3 is read only as a byte.
             load_byte();
             op(OP_MOVE, SZ_LONG, d(0), d(3));
             op(OP_MOVE, SZ_BYTE, d(3), at(1));
             op(OP_MOVE, SZ_LONG, imm(0), d(3));
             clear_d0_rts();
         }, true},
        {"a byte, the target stored long", [] {
             load_byte();
             op(OP_MOVE, SZ_LONG, d(0), d(3));
             op(OP_MOVE, SZ_LONG, d(3), at(1));
             clear_d0_rts();
         }, false},
        {"the temporary read after", [] {
             load_byte(); ext(SZ_WORD); ext(SZ_LONG);
             op(OP_MOVE, SZ_LONG, d(0), d(3));
             op(OP_MOVE, SZ_LONG, d(0), at(1));
             clear_d0_rts();
         }, false},
        {"the long copy's flags tested after a byte", [] {
             // move.l sets Z from 32 bits, move.b from 8: with d0 at $100 after loading a zero
             // byte, the copy clears Z but a byte load into d3 would set it.
             load_byte();
             op(OP_MOVE, SZ_LONG, d(0), d(3));
             op(OP_BEQ, SZ_NONE, label_operand(1));
             emit_label(1);
             op(OP_MOVE, SZ_LONG, imm(0), d(3));
             clear_d0_rts();
         }, false},
    };
    check(cases, sizeof cases / sizeof cases[0], OP_MOVE, rule_load_into_target);
}

}  // namespace
