// The peephole pass: each rule with the neighbours on which it must not
// fire, and the flush that writes and empties the list.
#include "output/peephole.h"
#include "output_fixture.h"

using namespace outtest;

namespace {

class OutPeephole : public ::testing::Test {
protected:
    void SetUp() override { fresh_writer(); }
    void TearDown() override { fresh_writer(); }
};

std::string flushed() { return assembly_of([] { flush_instructions(); }); }

// One instruction alone in the list: its opcode and line after the pass.
struct Single {
    int opcode, size;
    AddrMode* src;
    AddrMode* dst;
    int new_opcode;
    const char* text;
};

void check_singles(const Single* cases, size_t count) {
    for (size_t i = 0; i < count; i++) {
        const Single& c = cases[i];
        instruction_list.head = nullptr;
        Instruction* in = emit_instruction(c.opcode, c.size, c.src, c.dst);
        std::string text = flushed();
        EXPECT_EQ(in->opcode, c.new_opcode) << c.text;
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(instruction_list.head, nullptr);
    }
}

AddrMode* imm(int32_t v) { return immediate_operand(v); }
AddrMode* d(int r) { return dreg_operand(r); }
AddrMode* a(int r) { return areg_operand(r); }
AddrMode* label_immediate(int n) { return make_operand(AM_IMM, 0, new_value_node(EX_LABEL_ADDRESS, n)); }

TEST_F(OutPeephole, MoveOfAnImmediate) {
    const Single cases[] = {
        {OP_MOVE, SZ_LONG, imm(0), d(0), OP_MOVEQ, "\tmove\t#0,d0\n"},
        {OP_MOVE, SZ_LONG, imm(127), d(1), OP_MOVEQ, "\tmove\t#127,d1\n"},
        {OP_MOVE, SZ_LONG, imm(-128), d(2), OP_MOVEQ, "\tmove\t#-128,d2\n"},
        {OP_MOVE, SZ_LONG, imm(128), d(0), OP_MOVE, "\tmove.l\t#128,d0\n"},
        {OP_MOVE, SZ_LONG, imm(-129), d(0), OP_MOVE, "\tmove.l\t#-129,d0\n"},
        {OP_MOVE, SZ_LONG, imm(200), d(0), OP_MOVE, "\tmove.l\t#200,d0\n"},
        {OP_MOVE, SZ_LONG, imm(0), a(0), OP_MOVE, "\tmove.w\t#0,a0\n"},
        {OP_MOVE, SZ_LONG, imm(200), a(0), OP_MOVE, "\tmove.w\t#200,a0\n"},
        {OP_MOVE, SZ_LONG, imm(32767), a(1), OP_MOVE, "\tmove.w\t#32767,a1\n"},
        {OP_MOVE, SZ_LONG, imm(-32768), a(1), OP_MOVE, "\tmove.w\t#-32768,a1\n"},
        {OP_MOVE, SZ_LONG, imm(32768), a(1), OP_MOVE, "\tmove.l\t#32768,a1\n"},
        {OP_MOVE, SZ_LONG, imm(-32769), a(1), OP_MOVE, "\tmove.l\t#-32769,a1\n"},
        {OP_MOVE, SZ_LONG, imm(0), frame_slot(-4), OP_CLR, "\tclr.l\t-4(a6)\n"},
        {OP_MOVE, SZ_BYTE, imm(0), make_operand(AM_IND, 2), OP_CLR, "\tclr.b\t(a2)\n"},
        {OP_MOVE, SZ_WORD, imm(0), push_operand, OP_CLR, "\tclr.w\t-(a7)\n"},
        {OP_MOVE, SZ_LONG, imm(1), frame_slot(-4), OP_MOVE, "\tmove.l\t#1,-4(a6)\n"},
        {OP_MOVE, SZ_LONG, label_immediate(3), d(0), OP_MOVE, "\tmove.l\t#m_L3,d0\n"},
        {OP_MOVE, SZ_LONG, label_immediate(3), a(0), OP_MOVE, "\tmove.l\t#m_L3,a0\n"},
        {OP_MOVE, SZ_LONG, d(1), frame_slot(8), OP_MOVE, "\tmove.l\td1,8(a6)\n"},
        {OP_MOVE, SZ_LONG, absolute_operand(0), d(0), OP_MOVE, "\tmove.l\t0,d0\n"},
    };
    check_singles(cases, std::size(cases));
}

TEST_F(OutPeephole, AddAndSubtractOfAnImmediate) {
    const Single cases[] = {
        {OP_ADD, SZ_LONG, imm(5), d(0), OP_ADDQ, "\tadd.l\t#5,d0\n"},
        {OP_ADD, SZ_LONG, imm(1), d(0), OP_ADDQ, "\tadd.l\t#1,d0\n"},
        {OP_ADD, SZ_LONG, imm(8), frame_slot(-4), OP_ADDQ, "\tadd.l\t#8,-4(a6)\n"},
        {OP_ADD, SZ_LONG, imm(-3), d(0), OP_SUBQ, "\tsub.l\t#3,d0\n"},
        {OP_ADD, SZ_LONG, imm(-8), d(0), OP_SUBQ, "\tsub.l\t#8,d0\n"},
        {OP_ADD, SZ_LONG, imm(-9), d(0), OP_ADDI, "\tadd.l\t#-9,d0\n"},
        {OP_ADD, SZ_LONG, imm(9), d(0), OP_ADDI, "\tadd.l\t#9,d0\n"},
        {OP_ADD, SZ_LONG, imm(0), d(0), OP_ADDI, "\tadd.l\t#0,d0\n"},
        {OP_ADD, SZ_LONG, imm(4), a(0), OP_ADDQ, "\tadd.w\t#4,a0\n"},
        {OP_ADD, SZ_LONG, imm(-2), a(7), OP_SUBQ, "\tsub.w\t#2,a7\n"},
        {OP_ADD, SZ_LONG, imm(100), a(0), OP_ADD, "\tadd.w\t#100,a0\n"},
        {OP_ADD, SZ_LONG, imm(40000), a(0), OP_ADD, "\tadd.l\t#40000,a0\n"},
        {OP_ADD, SZ_LONG, label_immediate(2), a(0), OP_ADD, "\tadd.l\t#m_L2,a0\n"},
        {OP_ADD, SZ_LONG, label_immediate(2), d(0), OP_ADDI, "\tadd.l\t#m_L2,d0\n"},
        {OP_ADD, SZ_LONG, d(1), d(0), OP_ADD, "\tadd.l\td1,d0\n"},
        {OP_SUB, SZ_LONG, imm(-8), d(0), OP_ADDQ, "\tadd.l\t#8,d0\n"},
        {OP_SUB, SZ_LONG, imm(-9), d(0), OP_SUBI, "\tsub.l\t#-9,d0\n"},
        {OP_SUB, SZ_LONG, imm(3), d(1), OP_SUBQ, "\tsub.l\t#3,d1\n"},
        {OP_SUB, SZ_WORD, imm(2), d(1), OP_SUBQ, "\tsub.w\t#2,d1\n"},
        {OP_SUB, SZ_LONG, imm(12), d(1), OP_SUBI, "\tsub.l\t#12,d1\n"},
        {OP_SUB, SZ_LONG, imm(1000), a(7), OP_SUB, "\tsub.w\t#1000,a7\n"},
        {OP_SUB, SZ_LONG, imm(6), a(7), OP_SUBQ, "\tsub.w\t#6,a7\n"},
        {OP_SUB, SZ_LONG, imm(-32769), a(2), OP_SUB, "\tsub.l\t#-32769,a2\n"},
        {OP_SUB, SZ_LONG, frame_slot(8), d(0), OP_SUB, "\tsub.l\t8(a6),d0\n"},
    };
    check_singles(cases, std::size(cases));
}

TEST_F(OutPeephole, SignedMultiplyByAPowerOfTwoBecomesAShift) {
    const Single cases[] = {
        {OP_MULS, SZ_NONE, imm(2), d(0), OP_ASL, "\tasl.l\t#1,d0\n"},
        {OP_MULS, SZ_NONE, imm(8), d(0), OP_ASL, "\tasl.l\t#3,d0\n"},
        // A count above 8 is written as a run of shifts a 68000 has.
        {OP_MULS, SZ_NONE, imm(16384), d(1), OP_ASL, "\tasl.l\t#8,d1\n\tasl.l\t#6,d1\n"},
        {OP_MULS, SZ_NONE, imm(1), d(0), OP_MULS, "\tmuls\t#1,d0\n"},
        {OP_MULS, SZ_NONE, imm(3), d(0), OP_MULS, "\tmuls\t#3,d0\n"},
        // The word operand the multiply reads.
        {OP_MULS, SZ_NONE, imm(32768), d(0), OP_MULS, "\tmuls\t#-32768,d0\n"},
        {OP_MULS, SZ_NONE, imm(-8), d(0), OP_MULS, "\tmuls\t#-8,d0\n"},
        {OP_MULS, SZ_NONE, d(1), d(0), OP_MULS, "\tmuls\td1,d0\n"},
        {OP_MULU, SZ_NONE, imm(8), d(0), OP_MULU, "\tmulu\t#8,d0\n"},
    };
    check_singles(cases, std::size(cases));
}

TEST_F(OutPeephole, CompareWithAnImmediate) {
    const Single cases[] = {
        {OP_CMP, SZ_LONG, imm(5), d(0), OP_CMPI, "\tcmp.l\t#5,d0\n"},
        {OP_CMP, SZ_LONG, imm(0), d(0), OP_TST, "\ttst.l\td0\n"},
        {OP_CMP, SZ_BYTE, imm(0), frame_slot(-1), OP_TST, "\ttst.b\t-1(a6)\n"},
        {OP_CMP, SZ_LONG, imm(0), a(0), OP_CMP, "\tcmp.w\t#0,a0\n"},
        {OP_CMP, SZ_LONG, imm(70000), a(0), OP_CMP, "\tcmp.l\t#70000,a0\n"},
        {OP_CMP, SZ_LONG, label_immediate(4), a(1), OP_CMP, "\tcmp.l\t#m_L4,a1\n"},
        {OP_CMP, SZ_LONG, label_immediate(4), d(1), OP_CMPI, "\tcmp.l\t#m_L4,d1\n"},
        {OP_CMP, SZ_LONG, d(1), d(0), OP_CMP, "\tcmp.l\td1,d0\n"},
    };
    check_singles(cases, std::size(cases));
}

// A compare with 0 of `tested` right after `before`: kept or dropped.
TEST_F(OutPeephole, TestAfterAnInstructionThatSetTheFlags) {
    struct Case { int opcode; AddrMode* src; AddrMode* dst; AddrMode* tested; bool dropped; };
    AddrMode* ind = make_operand(AM_IND, 0);
    const Case cases[] = {
        {OP_MOVE, frame_slot(-4), d(0), d(0), true},     // moved into the tested register
        {OP_MOVE, d(0), frame_slot(-4), d(0), true},     // moved from it into memory
        {OP_MOVE, d(0), d(1), d(0), true},               // moved from it into a data register
        {OP_MOVE, d(0), a(0), d(0), false},              // into an address register: no flags
        {OP_MOVE, d(1), ind, ind, false},                // indirect operands never compare equal
        {OP_MOVE, d(1), d(2), d(0), false},              // another register
        {OP_MOVE, imm(3), d(0), d(0), true},             // becomes a quick move first
        {OP_ADD, d(1), d(0), d(0), true},                // any entry whose destination is tested
        {OP_SUB, imm(1), d(2), d(2), true},
        {OP_AND, frame_slot(8), d(0), d(1), false},
        {OP_EXT, d(0), nullptr, d(0), false},            // one-operand forms name it in src
    };
    for (const Case& c : cases) {
        instruction_list.head = nullptr;
        Instruction* before = emit_instruction(c.opcode, SZ_LONG, c.src, c.dst);
        Instruction* test = emit_instruction(OP_CMP, SZ_LONG, imm(0), c.tested);
        Instruction* after = emit_instruction(OP_BEQ, SZ_NONE, label_operand(1), nullptr);
        peephole_pass();
        EXPECT_EQ(test->opcode, OP_TST);
        EXPECT_EQ(before->next == after, c.dropped);
        EXPECT_EQ(after->prev == before, c.dropped);
        EXPECT_EQ(before->next == test, !c.dropped);
    }
}

// After an add, subtract or shift the carry may be set where a test would
// clear it, so a test before an unsigned branch stays; a move clears the
// carry like the test, and an equality branch does not read it.
// A signed branch reads the overflow an add or subtract sets when the value
// wraps past the sign (`x = u + v; if (x < 0)`), which a test clears.
TEST_F(OutPeephole, TestBeforeAnUnsignedOrSignedBranchStaysAfterArithmetic) {
    struct Case { int before, branch; bool dropped; };
    const Case cases[] = {
        {OP_SUB, OP_BHI, false}, {OP_SUB, OP_BLS, false}, {OP_ADD, OP_BHS, false},
        {OP_ADD, OP_BLO, false}, {OP_ASR, OP_BHI, false}, {OP_ASL, OP_BLS, false},
        {OP_SUB, OP_BNE, true},  {OP_SUB, OP_BGT, false}, {OP_ADD, OP_BEQ, true},
        {OP_ADD, OP_BLT, false}, {OP_ASL, OP_BGE, false}, {OP_SUB, OP_BLE, false},
        {OP_AND, OP_BLT, true},  {OP_ASR, OP_BLT, true},
        {OP_MOVE, OP_BHI, true}, {OP_AND, OP_BLS, true},  {OP_OR, OP_BHS, true},
    };
    for (const Case& c : cases) {
        instruction_list.head = nullptr;
        // A register source keeps the add and subtract in their general form.
        Instruction* before = emit_instruction(c.before, SZ_LONG, d(1), d(0));
        emit_instruction(OP_CMP, SZ_LONG, imm(0), d(0));
        Instruction* branch = emit_instruction(c.branch, SZ_NONE, label_operand(1), nullptr);
        peephole_pass();
        EXPECT_EQ(before->next == branch, c.dropped) << c.before << " " << c.branch;
    }
    // The quick forms made by the same pass count as arithmetic too.
    instruction_list.head = nullptr;
    emit_instruction(OP_SUB, SZ_LONG, imm(1), d(0));
    emit_instruction(OP_CMP, SZ_LONG, imm(0), d(0));
    emit_instruction(OP_BHI, SZ_NONE, label_operand(1), nullptr);
    EXPECT_EQ(flushed(), "\tsub.l\t#1,d0\n\ttst.l\td0\n\tbhi\tm_L1\n");
}

TEST_F(OutPeephole, TestStaysAfterALabelOrAtTheHead) {
    emit_label(3);
    emit_instruction(OP_CMP, SZ_LONG, imm(0), d(0));
    EXPECT_EQ(flushed(), "\tEVEN\nm_L3:\n\ttst.l\td0\n");
    emit_instruction(OP_CMP, SZ_LONG, imm(0), d(0));
    emit_instruction(OP_RTS, SZ_NONE, nullptr, nullptr);
    EXPECT_EQ(flushed(), "\ttst.l\td0\n\trts\n");
}

// The flags of the entry before are those of the tested value only at the
// entry's own width; a compare, a divide and lea say nothing about it.
TEST_F(OutPeephole, TestStaysAfterAnEntryOfAnotherWidth) {
    struct Case { int opcode, size; AddrMode* src; AddrMode* dst; int tested_size; bool dropped; };
    const Case cases[] = {
        {OP_MOVE, SZ_BYTE, d(3), frame_slot(-1), SZ_LONG, false},  // a byte stored from d3
        {OP_MOVE, SZ_LONG, frame_slot(8), d(3), SZ_BYTE, false},
        {OP_MOVE, SZ_WORD, frame_slot(8), d(3), SZ_LONG, false},
        {OP_MOVE, SZ_BYTE, frame_slot(8), d(3), SZ_BYTE, true},
        {OP_MOVE, SZ_WORD, d(3), frame_slot(-1), SZ_WORD, true},
        {OP_ADD, SZ_WORD, d(1), d(3), SZ_LONG, false},
        {OP_AND, SZ_BYTE, d(1), d(3), SZ_BYTE, true},
        {OP_MOVE, SZ_LONG, imm(3), d(3), SZ_LONG, true},          // quick move: whole register
        {OP_MOVE, SZ_LONG, imm(3), d(3), SZ_WORD, false},
        {OP_MULS, SZ_NONE, d(1), d(3), SZ_LONG, true},
        {OP_MULS, SZ_NONE, d(1), d(3), SZ_WORD, false},
        {OP_DIVS, SZ_NONE, d(1), d(3), SZ_LONG, false},           // flags of the quotient
        {OP_CMP, SZ_LONG, d(1), d(3), SZ_LONG, false},            // flags of a difference
        {OP_ADD, SZ_BYTE, a(2), d(3), SZ_BYTE, false},            // written as a word add
    };
    for (const Case& c : cases) {
        instruction_list.head = nullptr;
        Instruction* before = emit_instruction(c.opcode, c.size, c.src, c.dst);
        emit_instruction(OP_CMP, c.tested_size, imm(0), d(3));
        Instruction* branch = emit_instruction(OP_BEQ, SZ_NONE, label_operand(1), nullptr);
        peephole_pass();
        EXPECT_EQ(before->next == branch, c.dropped) << c.opcode << " " << c.size;
    }
}

TEST_F(OutPeephole, DroppedTestAtTheTailMovesTheTail) {
    Instruction* move = emit_instruction(OP_MOVE, SZ_LONG, frame_slot(8), d(0));
    emit_instruction(OP_CMP, SZ_LONG, imm(0), d(0));
    peephole_pass();
    EXPECT_EQ(instruction_list.tail, move);
    EXPECT_EQ(move->next, nullptr);
    Instruction* next = emit_instruction(OP_RTS, SZ_NONE, nullptr, nullptr);
    EXPECT_EQ(move->next, next);
    EXPECT_EQ(flushed(), "\tmove.l\t8(a6),d0\n\trts\n");
}

TEST_F(OutPeephole, CodeAfterAnUnconditionalTransferIsDroppedUpToALabel) {
    const int transfers[] = {OP_BRA, OP_JMP, OP_RTS};
    const char* lines[] = {"\tbra\tm_L7\n", "\tjmp\tm_L7\n", "\trts\n"};
    for (int i = 0; i < 3; i++) {
        AddrMode* target = transfers[i] == OP_RTS ? nullptr : label_operand(7);
        emit_instruction(OP_MOVE, SZ_LONG, d(1), d(0));
        emit_instruction(transfers[i], SZ_NONE, target, nullptr);
        emit_instruction(OP_MOVE, SZ_LONG, imm(0), d(0));
        emit_instruction(OP_BRA, SZ_NONE, label_operand(8), nullptr);
        emit_label(7);
        emit_instruction(OP_ADD, SZ_LONG, imm(2), d(0));
        emit_instruction(OP_RTS, SZ_NONE, nullptr, nullptr);
        emit_instruction(OP_UNLK, SZ_NONE, a(6), nullptr);
        emit_instruction(OP_RTS, SZ_NONE, nullptr, nullptr);
        EXPECT_EQ(flushed(), std::string("\tmove.l\td1,d0\n") + lines[i] +
                                 "\tEVEN\nm_L7:\n\tadd.l\t#2,d0\n\trts\n");
        EXPECT_EQ(instruction_list.head, nullptr);
    }
    // A function ending in its return keeps everything before it.
    emit_instruction(OP_LINK, SZ_NONE, a(6), imm(0));
    emit_instruction(OP_UNLK, SZ_NONE, a(6), nullptr);
    emit_instruction(OP_RTS, SZ_NONE, nullptr, nullptr);
    EXPECT_EQ(flushed(), "\tlink\ta6,#0\n\tunlk\ta6\n\trts\n");
    // Two branches in a row: the second is unreachable.
    emit_instruction(OP_BRA, SZ_NONE, label_operand(1), nullptr);
    emit_instruction(OP_BRA, SZ_NONE, label_operand(2), nullptr);
    emit_label(1);
    EXPECT_EQ(flushed(), "\tbra\tm_L1\n\tEVEN\nm_L1:\n");
}

// A constant shared with an earlier store (`l += (c = -1)`) or with a
// second add keeps its value: the rewritten operand gets its own node.
TEST_F(OutPeephole, RewritesLeaveASharedConstantNodeAlone) {
    AddrMode* step = imm(-4);
    emit_instruction(OP_MOVE, SZ_BYTE, step, frame_slot(-1));
    emit_instruction(OP_ADD, SZ_LONG, step, frame_slot(-8));
    emit_instruction(OP_ADD, SZ_LONG, step, d(0));
    AddrMode* factor = imm(8);
    emit_instruction(OP_MOVE, SZ_LONG, factor, frame_slot(-8));
    emit_instruction(OP_MULS, SZ_NONE, factor, d(1));
    EXPECT_EQ(flushed(), "\tmove.b\t#-4,-1(a6)\n\tsub.l\t#4,-8(a6)\n\tsub.l\t#4,d0\n"
                         "\tmove.l\t#8,-8(a6)\n\tasl.l\t#3,d1\n");
    EXPECT_EQ(node_value(step->expr), -4);
    EXPECT_EQ(node_value(factor->expr), 8);
}

TEST_F(OutPeephole, AWholeFunctionFlushedInOrder) {
    emit_instruction(OP_LINK, SZ_NONE, a(6), imm(-4));
    emit_instruction(OP_MOVE, SZ_LONG, imm(0), frame_slot(-4));
    emit_label(2);
    emit_instruction(OP_MOVE, SZ_LONG, frame_slot(-4), d(0));
    emit_instruction(OP_CMP, SZ_LONG, imm(10), d(0));
    emit_instruction(OP_BGE, SZ_NONE, label_operand(3), nullptr);
    emit_instruction(OP_ADD, SZ_LONG, imm(1), frame_slot(-4));
    emit_instruction(OP_BRA, SZ_NONE, label_operand(2), nullptr);
    emit_label(3);
    emit_instruction(OP_MOVE, SZ_LONG, frame_slot(-4), d(0));
    emit_instruction(OP_UNLK, SZ_NONE, a(6), nullptr);
    emit_instruction(OP_RTS, SZ_NONE, nullptr, nullptr);
    EXPECT_EQ(flushed(),
              "\tlink\ta6,#-4\n"
              "\tclr.l\t-4(a6)\n"
              "\tEVEN\nm_L2:\n"
              "\tmove.l\t-4(a6),d0\n"
              "\tcmp.l\t#10,d0\n"
              "\tbge\tm_L3\n"
              "\tadd.l\t#1,-4(a6)\n"
              "\tbra\tm_L2\n"
              "\tEVEN\nm_L3:\n"
              "\tmove.l\t-4(a6),d0\n"
              "\tunlk\ta6\n"
              "\trts\n");
    EXPECT_EQ(instruction_list.head, nullptr);
}

}  // namespace
