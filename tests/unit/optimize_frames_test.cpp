// The -O rule that drops the frame: lists the code generator cannot be led
// to write from C (a label reached at two depths, a7 or a6 used as a
// value, a jump of no known table), on which it must leave the frame, and
// the depths it follows where it fires.
#include "codegen/instructions.h"
#include "optimize/flow.h"
#include "optimize/rules.h"
#include "optimize_fixture.h"

using namespace opttest;

namespace {

class OptFrames : public ::testing::Test {
protected:
    void SetUp() override { fresh_writer(); }
    void TearDown() override { fresh_writer(); }
};

void link() { op(OP_LINK, SZ_NONE, a(6), imm(-8)); }
void unlk_rts() {
    op(OP_UNLK, SZ_NONE, a(6));
    op(OP_RTS, SZ_NONE, nullptr);
}

struct Case {
    const char* name;
    void (*emit)();
    const char* after;  // the list after the rule, or null: left as it is
};

void check(const Case* cases, size_t count) {
    for (size_t i = 0; i < count; i++) {
        fresh_writer();
        cases[i].emit();
        std::string before = code_text();
        build_label_map();
        bool fired = rule_drop_frame();
        EXPECT_EQ(fired, cases[i].after != nullptr) << cases[i].name;
        EXPECT_EQ(code_text(), cases[i].after ? cases[i].after : before) << cases[i].name;
    }
}

TEST_F(OptFrames, FrameKeptWhereTheWalkCannotFollow) {
    const Case cases[] = {
        {"label at two depths", [] {
             link();
             op(OP_MOVE, SZ_LONG, d(0), push());
             op(OP_BEQ, SZ_NONE, label_operand(1));
             op(OP_ADD, SZ_LONG, imm(4), a(7));
             emit_label(1);
             unlk_rts();
         }, nullptr},
        {"a7 written", [] {
             link();
             op(OP_MOVE, SZ_LONG, d(0), a(7));
             unlk_rts();
         }, nullptr},
        {"a7 read as a value", [] {
             link();
             op(OP_MOVE, SZ_LONG, a(7), d(0));
             unlk_rts();
         }, nullptr},
        {"a local", [] {
             link();
             op(OP_MOVE, SZ_LONG, slot(6, -4), d(0));
             unlk_rts();
         }, nullptr},
        {"the saved a6", [] {
             link();
             op(OP_MOVE, SZ_LONG, slot(6, 4), d(0));
             unlk_rts();
         }, nullptr},
        {"an indexed slot", [] {
             link();
             op(OP_MOVE, SZ_LONG, make_operand(AM_INDEX_D, 6, C(8), 0), d(1));
             unlk_rts();
         }, nullptr},
        {"a6 as a value", [] {
             link();
             op(OP_MOVE, SZ_LONG, a(6), d(0));
             unlk_rts();
         }, nullptr},
        {"a byte push", [] {
             link();
             op(OP_MOVE, SZ_BYTE, d(0), push());
             unlk_rts();
         }, nullptr},
        {"a jump of no known table", [] {
             link();
             op(OP_MOVE, SZ_LONG, slot(6, 8), a(0));
             op(OP_JMP, SZ_NONE, make_operand(AM_IND, 0));
         }, nullptr},
        {"a pop below the entry", [] {
             link();
             op(OP_ADD, SZ_LONG, imm(4), a(7));
             unlk_rts();
         }, nullptr},
        {"a return with arguments pushed", [] {
             link();
             op(OP_MOVE, SZ_LONG, d(0), push());
             op(OP_RTS, SZ_NONE, nullptr);
         }, nullptr},
        {"code no branch reaches naming a6", [] {
             link();
             unlk_rts();
             emit_label(1);
             op(OP_MOVE, SZ_LONG, slot(6, 8), d(0));
             unlk_rts();
         }, nullptr},
    };
    check(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(OptFrames, ParametersFollowTheDepth) {
    const Case cases[] = {
        {"saves, pushes, an argument pop dropped before unlk", [] {
             link();
             op(OP_MOVEM, SZ_LONG, mask_operand(0x1000), push());  // d3
             op(OP_MOVE, SZ_LONG, slot(6, 8), d(3));
             op(OP_MOVE, SZ_LONG, d(3), push());
             op(OP_MOVE, SZ_LONG, slot(6, 12), push());
             op(OP_JSR, SZ_NONE, make_operand(AM_ABS, 0, NA("f")));
             op(OP_MOVE, SZ_LONG, pop(), slot(6, 12));
             op(OP_MOVEM, SZ_LONG, pop(), mask_operand(0x0008));
             unlk_rts();
         },
         "\tmovem.l\t#$1000,-(a7)\n\tmove.l\t8(a7),d3\n\tmove.l\td3,-(a7)\n"
         "\tmove.l\t16(a7),-(a7)\n\tjsr\tf\n\tmove.l\t(a7)+,16(a7)\n"
         "\tmovem.l\t(a7)+,#$0008\n\tadd.l\t#4,a7\n\trts\n"},
        {"a loop entered at its bottom, a dead epilogue copy", [] {
             link();
             op(OP_BRA, SZ_NONE, label_operand(2));
             emit_label(1);
             op(OP_MOVE, SZ_LONG, slot(6, 8), d(0));
             emit_label(2);
             op(OP_SUB, SZ_LONG, imm(1), d(1));
             op(OP_BNE, SZ_NONE, label_operand(1));
             unlk_rts();
             unlk_rts();
         },
         "\tbra\tm_L2\nm_L1:\n\tmove.l\t4(a7),d0\nm_L2:\n\tsub.l\t#1,d1\n"
         "\tbne\tm_L1\n\trts\n"},
    };
    check(cases, sizeof cases / sizeof cases[0]);
}

// A link or unlink points a6 elsewhere: a store through a6 after one
// names another place than the same operand before it, so the first store
// is no store written over. The same operand with no link between is.
TEST_F(OptFrames, StoreBeforeALinkOrUnlinkIsNotWrittenOver) {
    struct StoreCase {
        const char* name;
        int between;  // OP_LINK, OP_UNLK, or 0 for none
        bool dropped;
    };
    const StoreCase cases[] = {
        {"link between", OP_LINK, false},
        {"unlink between", OP_UNLK, false},
        {"nothing between", 0, true},
    };
    for (const StoreCase& c : cases) {
        fresh_writer();
        op(OP_MOVE, SZ_LONG, d(0), slot(6, 8));
        if (c.between == OP_LINK) link();
        if (c.between == OP_UNLK) op(OP_UNLK, SZ_NONE, a(6));
        op(OP_MOVE, SZ_LONG, d(1), slot(6, 8));
        op(OP_RTS, SZ_NONE, nullptr);
        build_label_map();
        EXPECT_EQ(rule_drop_overwritten_store(instruction_list.head), c.dropped) << c.name;
    }
}

}  // namespace
