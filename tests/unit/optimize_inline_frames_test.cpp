// The walk that lets a function with a stack use of its own be copied in
// place of its calls: the lists it must refuse (the return address or the
// saved a6 named, a7 read as a value, a label at two depths, a return with
// something pushed, a pop above the entry) and the argument bytes it finds
// where it takes a list.
#include "codegen/instructions.h"
#include "optimize/inline_frames.h"
#include "optimize_fixture.h"

using namespace opttest;

namespace {

class OptInlineFrames : public ::testing::Test {
protected:
    void SetUp() override { fresh_writer(); }
    void TearDown() override { fresh_writer(); }
};

void rts() { op(OP_RTS, SZ_NONE, nullptr); }
void link() { op(OP_LINK, SZ_NONE, a(6), imm(-4)); }
void unlk() { op(OP_UNLK, SZ_NONE, a(6)); }
// d3-d4 saved (two longs) and restored.
void save() {
    op(OP_MOVEM, SZ_LONG, make_operand(AM_MASK), push());
    instruction_list.tail->src->mask = 0x1800;
}
void restore() {
    op(OP_MOVEM, SZ_LONG, pop(), make_operand(AM_MASK));
    instruction_list.tail->dst->mask = 0x0018;
}

struct Case {
    const char* name;
    void (*emit)();
    bool taken;
    // Source operands whose argument byte is checked: entry index, byte.
    int entry[2];
    int32_t byte[2];
};

TEST_F(OptInlineFrames, RefusedAndTakenLists) {
    const Case cases[] = {
        {"return address read", [] { op(OP_MOVE, SZ_LONG, at(7), d(0)); rts(); }, false, {-1, -1}, {}},
        {"a7 read as a value", [] { op(OP_MOVE, SZ_LONG, a(7), a(0)); rts(); }, false, {-1, -1}, {}},
        {"returns with a push left", [] { op(OP_MOVE, SZ_LONG, d(0), push()); rts(); }, false, {-1, -1}, {}},
        {"pops above the entry", [] { op(OP_MOVE, SZ_LONG, pop(), d(0)); rts(); }, false, {-1, -1}, {}},
        {"a6 without a frame", [] { op(OP_MOVE, SZ_LONG, slot(6, 8), d(0)); rts(); }, false, {-1, -1}, {}},
        {"saved a6 read", [] { link(); op(OP_MOVE, SZ_LONG, at(6), d(0)); unlk(); rts(); }, false, {-1, -1}, {}},
        {"link not first", [] { op(OP_MOVE, SZ_LONG, d(1), d(0)); link(); unlk(); rts(); }, false, {-1, -1}, {}},
        {"label at two depths", [] {
             op(OP_MOVE, SZ_LONG, d(0), push());
             op(OP_BEQ, SZ_NONE, label_operand(1));
             op(OP_ADD, SZ_LONG, imm(4), a(7));
             emit_label(1);
             rts();
         }, false, {-1, -1}, {}},
        {"pop after a save, then a destination through a7", [] {
             op(OP_MOVE, SZ_LONG, d(0), push());
             op(OP_MOVE, SZ_LONG, pop(), slot(7, 4));
             rts();
         }, false, {-1, -1}, {}},
        {"saved registers", [] {
             save();
             op(OP_MOVE, SZ_LONG, slot(7, 12), d(3));
             op(OP_MOVE, SZ_LONG, slot(7, 16), d(4));
             restore();
             rts();
         }, true, {1, 2}, {0, 4}},
        {"a push for a call", [] {
             op(OP_MOVE, SZ_LONG, slot(7, 8), push());
             op(OP_JSR, SZ_NONE, global("f"));
             op(OP_MOVE, SZ_LONG, slot(7, 8), d(1));
             op(OP_ADD, SZ_LONG, imm(4), a(7));
             rts();
         }, true, {0, 2}, {4, 0}},
        {"a frame", [] {
             link();
             op(OP_MOVE, SZ_LONG, slot(6, 8), slot(6, -4));
             op(OP_MOVE, SZ_LONG, slot(6, -4), d(0));
             unlk();
             rts();
         }, true, {1, 2}, {0, -1}},
        {"a label reached first from a branch back", [] {
             op(OP_BRA, SZ_NONE, label_operand(2));
             emit_label(1);
             op(OP_MOVE, SZ_LONG, slot(7, 4), d(0));
             rts();
             emit_label(2);
             op(OP_BRA, SZ_NONE, label_operand(1));
         }, false, {-1, -1}, {}},
        {"a label reached first from a branch back, then a return", [] {
             op(OP_BRA, SZ_NONE, label_operand(2));
             emit_label(1);
             op(OP_MOVE, SZ_LONG, slot(7, 6), d(0));
             op(OP_BRA, SZ_NONE, label_operand(3));
             emit_label(2);
             op(OP_BRA, SZ_NONE, label_operand(1));
             emit_label(3);
             rts();
         }, true, {2, -1}, {2}},
    };
    std::vector<int32_t> slots;
    for (const Case& c : cases) {
        fresh_writer();
        c.emit();
        EXPECT_EQ(framed_list(slots), c.taken) << c.name;
        if (!c.taken) continue;
        for (int k = 0; k < 2; k++) {
            if (c.entry[k] < 0) continue;
            EXPECT_EQ(slots[2 * c.entry[k]], c.byte[k]) << c.name << " entry " << c.entry[k];
        }
    }
}

}  // namespace
