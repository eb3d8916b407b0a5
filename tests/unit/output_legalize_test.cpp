// The rewrite of forms a plain 68000 does not have, seen through the flush.
#include "output_fixture.h"
#include "output/legalize.h"
#include "output/peephole.h"

using namespace outtest;

namespace {

// Checks how instructions a plain 68000 cannot encode are replaced when the list is flushed. Each
// table goes through check, which puts one instruction in an empty list, flushes it and compares
// the full text, so one input may yield several lines.
class OutLegalize : public ::testing::Test {
protected:
    void SetUp() override { fresh_writer(); }
    void TearDown() override { fresh_writer(); }
};

AddrMode* imm(int32_t v) { return immediate_operand(v); }
AddrMode* d(int r) { return dreg_operand(r); }
AddrMode* a(int r) { return areg_operand(r); }

struct Case {
    int opcode;
    int size;
    AddrMode* src;
    AddrMode* dst;
    const char* text;
};

// The count is passed separately because an array argument becomes a pointer.
void check(const Case* cases, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const Case& c = cases[i];
        // Drops whatever a previous row left, so that no earlier entry can influence this one.
        instruction_list.head = nullptr;
        emit_instruction(c.opcode, c.size, c.src, c.dst);
        EXPECT_EQ(assembly_of([] { flush_instructions(); }), c.text) << "case " << i;
    }
}

// An immediate count is taken modulo 64, limited to the operand width, then split into steps of at
// most 8: 31 becomes 8, 8, 8 and 7, and a word shift by 40 becomes 16, or 8 and 8. A count in a
// register is left as it is.
TEST_F(OutLegalize, ShiftCountsOutsideOneToEight) {
    const Case cases[] = {
        {OP_ASL, SZ_LONG, imm(8), d(0), "\tasl.l\t#8,d0\n"},
        {OP_ASL, SZ_LONG, imm(10), d(0), "\tasl.l\t#8,d0\n\tasl.l\t#2,d0\n"},
        {OP_ASR, SZ_LONG, imm(16), d(1), "\tasr.l\t#8,d1\n\tasr.l\t#8,d1\n"},
        {OP_ASL, SZ_LONG, imm(31), d(2), "\tasl.l\t#8,d2\n\tasl.l\t#8,d2\n\tasl.l\t#8,d2\n\tasl.l\t#7,d2\n"},
        // Beyond the width every count gives what the width gives.
        {OP_ASL, SZ_WORD, imm(40), d(0), "\tasl.w\t#8,d0\n\tasl.w\t#8,d0\n"},
        {OP_ASR, SZ_BYTE, imm(9), d(0), "\tasr.b\t#8,d0\n"},
        // A count of 0 leaves the value; its test sets the flags.
        {OP_ASL, SZ_LONG, imm(0), d(3), "\ttst.l\td3\n"},
        // Counts are taken modulo 64, as the machine takes a register count.
        {OP_ASR, SZ_LONG, imm(-63), d(0), "\tasr.l\t#1,d0\n"},
        {OP_ASL, SZ_LONG, d(1), d(0), "\tasl.l\td1,d0\n"},
    };
    check(cases, std::size(cases));
}

// The word compare sign-extends its 0 and compares the whole address register, so no bits are
// missed.
TEST_F(OutLegalize, TestOfAnAddressRegisterIsACompare) {
    const Case cases[] = {
        {OP_TST, SZ_LONG, a(2), nullptr, "\tcmp.w\t#0,a2\n"},
        {OP_TST, SZ_LONG, d(2), nullptr, "\ttst.l\td2\n"},
    };
    check(cases, std::size(cases));
}

// The low bits are kept and written signed: 300 becomes 44 as a byte, and 40000 becomes -25536 as
// a word. Multiply and divide carry no size but read a word.
TEST_F(OutLegalize, ImmediatesAreCutToTheOperation) {
    const Case cases[] = {
        {OP_MOVE, SZ_BYTE, imm(300), frame_slot(-1), "\tmove.b\t#44,-1(a6)\n"},
        {OP_MOVE, SZ_WORD, imm(70000), frame_slot(-2), "\tmove.w\t#4464,-2(a6)\n"},
        {OP_MOVE, SZ_WORD, imm(65535), frame_slot(-2), "\tmove.w\t#-1,-2(a6)\n"},
        {OP_MULS, SZ_NONE, imm(70000), d(0), "\tmuls\t#4464,d0\n"},
        {OP_DIVU, SZ_NONE, imm(40000), d(0), "\tdivu\t#-25536,d0\n"},
        {OP_MOVE, SZ_LONG, imm(70000), frame_slot(-4), "\tmove.l\t#70000,-4(a6)\n"},
        {OP_CMP, SZ_BYTE, imm(200), d(0), "\tcmp.b\t#-56,d0\n"},
    };
    check(cases, std::size(cases));
}

// An address register on either side is enough to widen the operation.
TEST_F(OutLegalize, ByteOperationsOnAddressRegistersUseWords) {
    const Case cases[] = {
        {OP_MOVE, SZ_BYTE, a(2), d(0), "\tmove.w\ta2,d0\n"},
        {OP_MOVE, SZ_BYTE, d(0), a(3), "\tmove.w\td0,a3\n"},
        {OP_ADD, SZ_BYTE, d(1), a(2), "\tadd.w\td1,a2\n"},
        // A memory operand is left alone: a word there is another object.
        {OP_MOVE, SZ_BYTE, frame_slot(-1), d(0), "\tmove.b\t-1(a6),d0\n"},
    };
    check(cases, std::size(cases));
}

}  // namespace
