// The assembly writer: instruction lines, constant expressions, masks,
// packed data lines, labels, mode separators, string literals, DIAG lines.
#include <climits>

#include "declarations/symbols.h"
#include "driver/pools.h"
#include "output_fixture.h"

using namespace outtest;

namespace {

// Checks the exact text the assembly writer produces: each case captures what a call writes to the
// assembly file, and sometimes the console, and compares the whole string. Operands and
// instruction lines are written complete in one call, while data lines build up over several calls
// and stay open until something closes them, which is why most data cases finish with
// end_data_line. The writer keeps its place in globals such as dc_kind, line_width, output_mode,
// module_name, next_label and pending_strings. These are reset before and after each case, so a
// case may leave them changed without affecting the next.
class OutWriter : public ::testing::Test {
protected:
    void SetUp() override { fresh_writer(); }
    void TearDown() override { fresh_writer(); }
};

// Each operand is printed twice, alone and as the source of a move.l into d1. The second form
// shows that the operand brings no separator of its own: the tab before it and the comma after it
// come from the instruction line.
TEST_F(OutWriter, EveryOperandKindInAnInstructionLine) {
    struct Case { AddrMode* op; const char* text; };
    // A zero displacement is still written, so the indexed forms read 0(a2,d3.l) and not
    // (a2,d3.l). Both indexed operands share this one node, as printing does not change it.
    ExprNode* zero = C(0);
    const Case cases[] = {
        {dreg_operand(5), "d5"},
        {areg_operand(3), "a3"},
        {make_operand(AM_IND, 2), "(a2)"},
        {pop_operand, "(a7)+"},
        {push_operand, "-(a7)"},
        {frame_slot(-4), "-4(a6)"},
        {make_operand(AM_DISP, 0, new_value_node(EX_FRAME_ADDRESS, 12)), "12(a0)"},
        {make_operand(AM_INDEX_D, 2, zero, 3), "0(a2,d3.l)"},
        {make_operand(AM_PCREL, 1, C(6)), "6(d1,pc)"},
        {name_operand("_count"), "_count"},
        {label_operand(14), "m_L14"},
        {absolute_operand(1024), "1024"},
        {immediate_operand(-7), "#-7"},
        {mask_operand(252), "#$00fc"},
        {make_operand(AM_INDEX_A, 4, zero, 5), "0(a4,a5.l)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(operand_text(c.op), c.text);
        std::string line = assembly_of([&] { print_instruction(OP_MOVE, SZ_LONG, c.op, dreg_operand(1)); });
        EXPECT_EQ(line, std::string("\tmove.l\t") + c.text + ",d1\n");
    }
}

// The size gives the suffix, and SZ_NONE gives none. The quick move is spelled as a plain move,
// leaving the short encoding to the assembler. For OP_DC the size picks the directive instead, and
// an unknown size such as 3 leaves the directive out but still writes the operand.
TEST_F(OutWriter, LineShapesBySizeAndOperandCount) {
    struct Case { int opcode, size; AddrMode* first; AddrMode* second; const char* text; };
    const Case cases[] = {
        {OP_MOVE, SZ_LONG, dreg_operand(0), frame_slot(-4), "\tmove.l\td0,-4(a6)\n"},
        {OP_MOVE, SZ_WORD, dreg_operand(0), dreg_operand(1), "\tmove.w\td0,d1\n"},
        {OP_MOVE, SZ_BYTE, dreg_operand(0), dreg_operand(1), "\tmove.b\td0,d1\n"},
        {OP_MOVEQ, SZ_NONE, immediate_operand(1), dreg_operand(2), "\tmove\t#1,d2\n"},
        {OP_TST, SZ_LONG, dreg_operand(0), nullptr, "\ttst.l\td0\n"},
        {OP_RTS, SZ_NONE, nullptr, nullptr, "\trts\n"},
        {OP_RTS, SZ_NONE, nullptr, dreg_operand(0), "\trts\n"},  // a lone second operand is not written
        {OP_JSR, SZ_NONE, name_operand("c%switch"), nullptr, "\tjsr\tc%switch\n"},
        {OP_LINK, SZ_NONE, areg_operand(6), immediate_operand(-8), "\tlink\ta6,#-8\n"},
        {OP_MOVEM, SZ_LONG, mask_operand(0x3f3c), push_operand, "\tmovem.l\t#$3f3c,-(a7)\n"},
        {OP_DC, SZ_BYTE, absolute_operand(1), absolute_operand(2), "\tdc.b\t1,2\n"},
        {OP_DC, SZ_WORD, absolute_operand(3), nullptr, "\tdc.w\t3\n"},
        {OP_DC, SZ_LONG, label_operand(4), label_operand(5), "\tdc.l\tm_L4,m_L5\n"},
        {OP_DC, 3, absolute_operand(1), nullptr, "\t1\n"},  // no directive and no message
    };
    for (const Case& c : cases) {
        std::string text;
        // The console must stay empty for every row, including the OP_DC row with size 3, whereas
        // the same size on a move is reported in the DIAG cases below.
        EXPECT_EQ(console_of([&] { print_instruction(c.opcode, c.size, c.first, c.second); }, &text), "");
        EXPECT_EQ(text, c.text);
    }
}

// Ties the table to the opcode numbers. Of the 48 numbers, 13, 15 and 44 have no mnemonic, which
// leaves the 45 rows counted below. Several opcodes may share a text, as the three add forms do,
// but each opcode has one row.
TEST_F(OutWriter, MnemonicTableHoldsEachOpcodeOnceAndEndsWithAnEmptyRow) {
    // The position in this array is the opcode number, so renumbering or inserting an opcode means
    // moving the entries here too.
    const char* expected[48] = {
        "move", "move", "add", "add", "add", "sub", "sub", "sub", "muls", "mulu", "divs", "divu",
        "and", nullptr, "or", nullptr, "eor", "asl", "asr", "jmp", "jsr", "movem", "rts", "bra",
        "beq", "bne", "blt", "ble", "bgt", "bge", "bhi", "bhs", "blo", "bls", "tst", "ext",
        "lea", "swap", "neg", "not", "cmp", "clr", "link", "unlk", nullptr, "pea", "cmp", "dc"};
    int seen[48] = {};
    int rows = 0;
    // A row with a null text ends the table, not a count. The range assertions must come before
    // seen is indexed, since a stray opcode would write outside the array.
    for (const MnemonicRow* row = mnemonic_table; row->text; row++, rows++) {
        ASSERT_GE(row->opcode, 0);
        ASSERT_LT(row->opcode, 48);
        seen[row->opcode]++;
        EXPECT_STREQ(row->text, expected[row->opcode]) << row->opcode;
    }
    EXPECT_EQ(rows, 45);
    for (int op = 0; op < 48; op++) EXPECT_EQ(seen[op], expected[op] ? 1 : 0) << op;
    for (int op = 0; op < 48; op++) {
        // The numbers without a mnemonic would be reported as illegal, and OP_DC has no fixed
        // mnemonic because its directive depends on the size.
        if (!expected[op] || op == OP_DC) continue;
        EXPECT_EQ(assembly_of([op] { print_opcode(op); }), std::string("\t") + expected[op]);
    }
}

// A sum is written as left side, plus sign, right side, without looking at the sign of the right
// side, so table and -4 give table+-4. This differs from emit_address, which would write table-4.
// The lowest value is spelled -2147483647 - 1 because 2147483648 does not fit an int.
TEST_F(OutWriter, ConstantExpressionsWithoutParentheses) {
    struct Case { ExprNode* node; const char* text; };
    ExprNode* name = new_name_node("table");
    const Case cases[] = {
        {C(-2147483647 - 1), "-2147483648"},
        {new_value_node(EX_FRAME_ADDRESS, -12), "-12"},
        {new_value_node(EX_LABEL_ADDRESS, 3), "m_L3"},
        {name, "table"},
        {new_expr_node(EX_ADD, name, C(8)), "table+8"},
        {new_expr_node(EX_ADD, name, C(-4)), "table+-4"},
        {new_expr_node(EX_SUB, new_value_node(EX_LABEL_ADDRESS, 9), C(2)), "m_L9-2"},
        {new_expr_node(EX_NEG, C(5), nullptr), "-5"},
        {new_expr_node(EX_ADD, new_expr_node(EX_NEG, name, nullptr), C(-1)), "-table+-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(assembly_of([&] { print_constant(c.node); }), c.text);
    // Index 5 is the table+-4 row, so a row inserted above it would change what is tested here.
    // The operand adds only its own marks, the # or the register in parentheses, around the same
    // expression text.
    EXPECT_EQ(operand_text(make_operand(AM_IMM, 0, cases[5].node)), "#table+-4");
    EXPECT_EQ(operand_text(make_operand(AM_DISP, 6, C(-4))), "-4(a6)");
}

// The mask is padded with zeros to four lower-case digits, so 252, which is fc in hexadecimal,
// becomes #$00fc. Printing it directly and through a mask operand must give the same text.
TEST_F(OutWriter, RegisterMaskIsFourHexDigits) {
    struct Case { int mask; const char* text; };
    const Case cases[] = {{0, "#$0000"}, {252, "#$00fc"}, {0x1f, "#$001f"}, {0xffff, "#$ffff"}, {0x3c00, "#$3c00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(assembly_of([&] { print_register_mask(c.mask); }), c.text);
        EXPECT_EQ(operand_text(mask_operand(c.mask)), c.text);
    }
}

// A bad field is reported on the console and left out, and the rest of the line is still written.
// Opcode 13 with a long size therefore leaves .l, a tab and d0, and a sum with a bad right side
// keeps x+. The last row is wrong in three ways and fixes the order of the messages: opcode,
// length, then address mode.
TEST_F(OutWriter, InconsistenciesWriteDiagLinesAndCompleteTheLine) {
    struct Case { int opcode, size; AddrMode* first; AddrMode* second; const char* console; const char* text; };
    const Case cases[] = {
        {13, SZ_LONG, dreg_operand(0), nullptr, "DIAG - illegal opcode.\n", ".l\td0\n"},
        {OP_LABEL, SZ_NONE, dreg_operand(0), nullptr, "DIAG - illegal opcode.\n", "\td0\n"},
        {99, SZ_NONE, nullptr, nullptr, "DIAG - illegal opcode.\n", "\n"},
        {OP_MOVE, 3, dreg_operand(0), dreg_operand(1), "DIAG - illegal length field.\n", "\tmove\td0,d1\n"},
        {OP_MOVE, SZ_LONG, make_operand(11, 2), dreg_operand(1), "DIAG - illegal address mode.\n", "\tmove.l\t,d1\n"},
        {OP_MOVE, SZ_LONG, dreg_operand(1), make_operand(13, 2), "DIAG - illegal address mode.\n", "\tmove.l\td1,\n"},
        {OP_MOVE, SZ_LONG, make_operand(AM_DISP, 6, new_value_node(EX_LOAD_LONG, 0)), dreg_operand(1),
         "DIAG - illegal constant node.\n", "\tmove.l\t(a6),d1\n"},
        {OP_MOVE, SZ_LONG, make_operand(AM_IMM, 0, new_expr_node(EX_ADD, new_name_node("x"), new_value_node(EX_MUL, 0))),
         dreg_operand(1), "DIAG - illegal constant node.\n", "\tmove.l\t#x+,d1\n"},
        {OP_MOVE, SZ_LONG, make_operand(AM_IMM, 0, nullptr), dreg_operand(1), "DIAG - illegal constant node.\n",
         "\tmove.l\t#,d1\n"},
        {17 + 100, 5, make_operand(12 + 3, 0), nullptr,
         "DIAG - illegal opcode.\nDIAG - illegal length field.\nDIAG - illegal address mode.\n", "\t\n"},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(console_of([&] { print_instruction(c.opcode, c.size, c.first, c.second); }, &text), c.console);
        EXPECT_EQ(text, c.text);
    }
}

// Data lines --------------------------------------------------------------

std::string sequence_line(const char* directive, int first, int last) {
    std::string s = std::string("\t") + directive + "\t";
    // A comma goes before each value except the first, so dc.b with 1 and 3 gives the directive
    // followed by 1,2,3.
    for (int v = first; v <= last; v++) s += (v == first ? "" : ",") + std::to_string(v);
    return s + "\n";
}

// Each run goes one item past a full line to show where the break falls. The limits come from an
// estimated width, not from a count: labels bring it to 22 and then add 6 each, so seven reach 58,
// past the 57 that still admits a label.
TEST_F(OutWriter, SingleKindLinesHoldTwelveBytesEightWordsFiveLongsSevenLabels) {
    EXPECT_EQ(assembly_of([] { for (int v = 1; v <= 13; v++) emit_byte(v); end_data_line(); }),
              sequence_line("dc.b", 1, 12) + sequence_line("dc.b", 13, 13));
    EXPECT_EQ(assembly_of([] { for (int v = 1; v <= 9; v++) emit_word(v); end_data_line(); }),
              sequence_line("dc.w", 1, 8) + sequence_line("dc.w", 9, 9));
    EXPECT_EQ(assembly_of([] { for (int v = 1; v <= 6; v++) emit_long(v); end_data_line(); }),
              sequence_line("dc.l", 1, 5) + sequence_line("dc.l", 6, 6));
    EXPECT_EQ(assembly_of([] { for (int v = 1; v <= 8; v++) emit_label_address(v); end_data_line(); }),
              "\tdc.l\tm_L1,m_L2,m_L3,m_L4,m_L5,m_L6,m_L7\n\tdc.l\tm_L8\n");
    // Twenty-four bytes: exactly two full lines.
    EXPECT_EQ(assembly_of([] { for (int v = 1; v <= 24; v++) emit_byte(v); end_data_line(); }),
              sequence_line("dc.b", 1, 12) + sequence_line("dc.b", 13, 24));
}

// Bytes and words are reduced to their low 8 or 16 bits and written unsigned, so -128 becomes 128
// and 70000 becomes 70000 - 65536 = 4464. Longs keep their sign, down to the lowest value.
TEST_F(OutWriter, ValuesAreWrittenInTheirRange) {
    struct Case { void (*emit)(int32_t); int32_t value; const char* text; };
    const Case cases[] = {
        {emit_byte, -1, "\tdc.b\t255\n"},     {emit_byte, 256, "\tdc.b\t0\n"},
        {emit_byte, -128, "\tdc.b\t128\n"},   {emit_byte, 127, "\tdc.b\t127\n"},
        {emit_word, -1, "\tdc.w\t65535\n"},   {emit_word, 65536, "\tdc.w\t0\n"},
        {emit_word, -32768, "\tdc.w\t32768\n"}, {emit_word, 70000, "\tdc.w\t4464\n"},
        {emit_long, -1, "\tdc.l\t-1\n"},      {emit_long, INT32_MIN, "\tdc.l\t-2147483648\n"},
        {emit_long, INT32_MAX, "\tdc.l\t2147483647\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(assembly_of([&] { c.emit(c.value); end_data_line(); }), c.text);
        // Zero in both globals means that no data line is open; a later emit then starts a new
        // line with its own directive.
        EXPECT_EQ(dc_kind, 0);
        EXPECT_EQ(line_width, 0);
    }
}

// For a static symbol, value is the number of its internal label, so 21 is written as m_L21; the
// global and extern cases leave it 0 and are written by name. The record comes from a pool and is
// not freed by the tests.
Symbol* symbol_named(const char* name, int storage_class, int value = 0) {
    Symbol* s = pool_new<Symbol>();
    s->name = name;
    s->storage_class = static_cast<StorageClass>(storage_class);
    s->value = value;
    return s;
}

// A sign is written for every offset, even +0, and a negative offset supplies its own minus.
// INT32_MIN is included because its positive counterpart does not fit 32 bits, so the writer
// cannot rely on negating the offset.
TEST_F(OutWriter, AddressesCarryTheSignOfTheirOffset) {
    struct Case { Symbol* symbol; int32_t offset; const char* text; };
    const Case cases[] = {
        {symbol_named("buf", SC_GLOBAL), 0, "\tdc.l\tbuf+0\n"},
        {symbol_named("buf", SC_GLOBAL), -8, "\tdc.l\tbuf-8\n"},
        {symbol_named("ext", SC_EXTERN), 12, "\tdc.l\text+12\n"},
        {symbol_named("local", SC_STATIC, 21), 0, "\tdc.l\tm_L21+0\n"},
        {symbol_named("local", SC_STATIC, 21), -3, "\tdc.l\tm_L21-3\n"},
        {symbol_named("f", SC_GLOBAL), INT32_MIN, "\tdc.l\tf-2147483648\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(assembly_of([&] { emit_address(c.symbol, c.offset); end_data_line(); }), c.text);
}

// The first address on a line brings the width to 26 plus the length of the name, and each later
// one adds 11 plus that length. Another of the same name fits only while the width is below 55
// less the length. With ten letters, 36 is below 45 and 57 is not, so the third address moves to a
// new line.
TEST_F(OutWriter, AddressWidthDependsOnTheNameEvenForStatics) {
    // A ten-letter name: 36 wide after one, 57 after two; 57 < 55-10 fails.
    Symbol* g = symbol_named("abcdefghij", SC_GLOBAL);
    EXPECT_EQ(assembly_of([&] { for (int i = 0; i < 3; i++) emit_address(g, i); end_data_line(); }),
              "\tdc.l\tabcdefghij+0,abcdefghij+1\n\tdc.l\tabcdefghij+2\n");
    // The same widths apply to a static of that name, written by its label.
    Symbol* s = symbol_named("abcdefghij", SC_STATIC, 4);
    EXPECT_EQ(assembly_of([&] { for (int i = 0; i < 3; i++) emit_address(s, 0); end_data_line(); }),
              "\tdc.l\tm_L4+0,m_L4+0\n\tdc.l\tm_L4+0\n");
    // A six-letter name: 32, then 49, which is not below 55-6.
    Symbol* six = symbol_named("abcdef", SC_GLOBAL);
    EXPECT_EQ(assembly_of([&] { for (int i = 0; i < 3; i++) emit_address(six, 1); end_data_line(); }),
              "\tdc.l\tabcdef+1,abcdef+1\n\tdc.l\tabcdef+1\n");
    // A one-letter name: 27, 39, 51 (< 54), then 63 stops the line.
    Symbol* a = symbol_named("a", SC_GLOBAL);
    EXPECT_EQ(assembly_of([&] { for (int i = 0; i < 5; i++) emit_address(a, 0); end_data_line(); }),
              "\tdc.l\ta+0,a+0,a+0,a+0\n\tdc.l\ta+0\n");
}

// Longs, label addresses and symbol addresses all use dc.l and count as one kind, so they may
// share a line. The width is shared too, but each sort of item has its own limit, so the order of
// the calls decides where the line breaks.
TEST_F(OutWriter, KindThreeLinesMixNumbersLabelsAndAddresses) {
    Symbol* abc = symbol_named("abc", SC_GLOBAL);
    // Widths: 25, 31, 45 (< 52), 55, 65; the label needs at most 57: new line 22, then 36.
    std::string text = assembly_of([&] {
        emit_long(1);
        emit_label_address(2);
        emit_address(abc, 4);
        emit_long(7);
        emit_long(8);
        emit_label_address(9);
        emit_address(abc, 0);
        end_data_line();
    });
    EXPECT_EQ(text, "\tdc.l\t1,m_L2,abc+4,7,8\n\tdc.l\tm_L9,abc+0\n");
    // A line opened by an address lets labels follow while 57 allows.
    text = assembly_of([&] {
        emit_address(abc, 0);  // 29
        for (int n = 1; n <= 6; n++) emit_label_address(n);  // 35 41 47 53 59, then a new line
        end_data_line();
    });
    EXPECT_EQ(text, "\tdc.l\tabc+0,m_L1,m_L2,m_L3,m_L4,m_L5\n\tdc.l\tm_L6\n");
}

// One line carries one directive, so a change of kind closes it even when there is plenty of room.
// The label address follows a byte here because after a long it would join the same line.
TEST_F(OutWriter, ADifferentKindOpensANewLine) {
    EXPECT_EQ(assembly_of([] {
                  emit_byte(1);
                  emit_word(2);
                  emit_long(3);
                  emit_byte(4);
                  emit_label_address(5);
                  end_data_line();
              }),
              "\tdc.b\t1\n\tdc.w\t2\n\tdc.l\t3\n\tdc.b\t4\n\tdc.l\tm_L5\n");
}

// A ds.b line is written whole and leaves nothing open, so the first case needs no end_data_line.
// Ending a line when none is open writes nothing.
TEST_F(OutWriter, SpaceClosesAnOpenLineAndEndingTwiceWritesOneNewline) {
    EXPECT_EQ(assembly_of([] { emit_byte(1); emit_space(4); emit_space(2); }), "\tdc.b\t1\n\tds.b\t4\n\tds.b\t2\n");
    EXPECT_EQ(assembly_of([] { emit_long(5); end_data_line(); end_data_line(); emit_long(6); end_data_line(); }),
              "\tdc.l\t5\n\tdc.l\t6\n");
    EXPECT_EQ(assembly_of([] { end_data_line(); }), "");
}

// Entering data writes an EVEN line and entering code writes an empty line, in both cases only
// when the mode changes. Labels write an EVEN of their own whatever the mode, which is why the
// expected text starts with two.
TEST_F(OutWriter, ModeSeparatorsAreWrittenOnlyOnAChange) {
    std::string text = assembly_of([] {
        enter_data();          // from the start: data separator
        write_named_label("x");
        emit_long(1);
        enter_data();          // still data: nothing, the line stays open
        emit_long(2);
        enter_code();          // closes the line, one empty line
        write_named_label("f");
        enter_code();
        write_named_label("g");
        enter_data();
    });
    EXPECT_EQ(text, "\tEVEN\n\tEVEN\nx:\n\tdc.l\t1,2\n\n\tEVEN\nf:\n\tEVEN\ng:\n\tEVEN\n");
    EXPECT_EQ(output_mode, MODE_DATA);
    // The mode outlives the file: the next file starting with data has no separator.
    module_name = "second";
    EXPECT_EQ(assembly_of([] { enter_data(); write_numbered_label(2); emit_space(4); }), "\tEVEN\nsecond_L2:\n\tds.b\t4\n");
    // With no mode set, entering code also counts as a change and writes its empty line.
    output_mode = MODE_NONE;
    EXPECT_EQ(assembly_of([] { enter_code(); }), "\n");
}

// A label does not end the data line before it, so callers have to do that first; otherwise the
// EVEN lands on the dc.b line, as the second case shows.
TEST_F(OutWriter, LabelsDoNotCloseAnOpenLine) {
    EXPECT_EQ(assembly_of([] { write_named_label("main"); write_numbered_label(7); }), "\tEVEN\nmain:\n\tEVEN\nm_L7:\n");
    // The two globals are cleared by hand because end_data_line would add a newline to the
    // captured text.
    EXPECT_EQ(assembly_of([] { emit_byte(1); write_numbered_label(2); line_width = 0; dc_kind = 0; }),
              "\tdc.b\t1\tEVEN\nm_L2:\n");
}

// Internal labels are assembler symbols whatever the file is called: a
// character a symbol cannot hold becomes '_', a leading digit gets a '_'.
TEST_F(OutWriter, InternalLabelsOfAnyModuleNameAreSymbols) {
    struct Case { const char* module; const char* label; };
    const Case cases[] = {
        {"prog", "prog_L3"},
        {"forms-05-names", "forms_05_names_L3"},
        {"9lives", "_9lives_L3"},
        {"a b+c", "a_b_c_L3"},
        {"x0123456789012345678901234567890123456789-long", "x0123456789012345678901234567890123456789_long_L3"},
    };
    for (const Case& c : cases) {
        module_name = c.module;
        std::string label = c.label;
        // The definition, the branch operand and the dc.l entry must all spell the label alike, or
        // a reference would name a symbol that is not defined. The long module name shows that
        // nothing is cut off.
        EXPECT_EQ(assembly_of([] { write_numbered_label(3); }), "\tEVEN\n" + label + ":\n");
        EXPECT_EQ(assembly_of([] { print_instruction(OP_BRA, SZ_NONE, label_operand(3), nullptr); }),
                  "\tbra\t" + label + "\n");
        EXPECT_EQ(assembly_of([] { emit_label_address(3); end_data_line(); }), "\tdc.l\t" + label + "\n");
    }
}

// String literals -----------------------------------------------------------

TEST_F(OutWriter, StringLiteralsAreWrittenNewestFirstInCodeMode) {
    next_label = 5;
    // Starting in data mode makes the switch to code visible as the empty line at the top of the
    // expected text.
    output_mode = MODE_DATA;
    char buffer[8] = "ab";
    EXPECT_EQ(add_string_literal(buffer), 5);
    buffer[0] = 'z';  // the literal keeps its own copy
    EXPECT_EQ(add_string_literal(""), 6);
    // A character above 127 must come out as 233, not as a negative number, even where char is
    // signed.
    EXPECT_EQ(add_string_literal("x\xe9y"), 7);
    EXPECT_EQ(next_label, 8);
    ASSERT_NE(pending_strings, nullptr);
    // New literals go to the front of the list, so the labels run 7, 6, 5 from the head and the
    // output follows that order.
    EXPECT_EQ(pending_strings->label, 7);
    EXPECT_EQ(pending_strings->next->next->label, 5);
    std::string text = assembly_of([] { write_string_literals(); });
    EXPECT_EQ(text,
              "\n"
              "\tEVEN\nm_L7:\n\tdc.b\t120,233,121,0\n"
              "\tEVEN\nm_L6:\n\tdc.b\t0\n"
              "\tEVEN\nm_L5:\n\tdc.b\t97,98,0\n");
    // Writing the literals also empties the list, so the second call below writes nothing, not
    // even a separator.
    EXPECT_EQ(pending_strings, nullptr);
    EXPECT_EQ(output_mode, MODE_CODE);
    EXPECT_EQ(line_width, 0);
    EXPECT_EQ(assembly_of([] { write_string_literals(); }), "");
}

// Twelve letters fill a line exactly, so the terminating 0 has to go on a second one. Code mode is
// set beforehand to keep the separator out of the expected text.
TEST_F(OutWriter, LongStringLiteralPacksTwelveBytesALine) {
    output_mode = MODE_CODE;
    next_label = 1;
    add_string_literal("abcdefghijkl");  // twelve letters and the terminating 0
    EXPECT_EQ(assembly_of([] { write_string_literals(); }),
              "\tEVEN\nm_L1:\n\tdc.b\t97,98,99,100,101,102,103,104,105,106,107,108\n\tdc.b\t0\n");
}

// With the flag at 0, the literal must still take its memory from the global pool, and the flag
// must be 0 again afterwards. An unchanged local count shows that nothing was taken from the local
// pool.
TEST_F(OutWriter, StringLiteralRecordsComeFromTheGlobalPool) {
    int saved = global_pool_active;
    global_pool_active = 0;  // inside a function body
    int global_before = global_pool.bytes_used;
    int local_before = local_pool.bytes_used;
    add_string_literal("kept");
    EXPECT_GT(global_pool.bytes_used, global_before);
    EXPECT_EQ(local_pool.bytes_used, local_before);
    EXPECT_EQ(global_pool_active, 0);
    global_pool_active = saved;
    // This literal is not written out, so the list is emptied by hand.
    pending_strings = nullptr;
}

}  // namespace
