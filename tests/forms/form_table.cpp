// The 68000's instruction forms, as rows of mnemonic, sizes and the modes
// of each operand. Rules that hold for every instruction (no byte operation
// on an address register, displacement ranges, immediate ranges per size)
// are applied by the checker, not repeated here.
#include "forms.h"

namespace {

constexpr unsigned S_BRANCH = S_NONE | S_S | S_B | S_W;

// The registers-to-memory and memory-to-registers forms of MOVEM; the
// register list is a list, one register or a #$mask.
constexpr unsigned M_REGS = M_LIST | M_DN | M_AN | M_IMM;
#define MOVEM_ROWS                                         \
    {"movem", S_WL, M_REGS, C_CALT | M_PREDEC, I_MASK},    \
    {"movem", S_WL, C_CTRL | M_POSTINC, M_REGS, I_MASK}

// ADD and SUB: <ea>,Dn; Dn,<memory alterable>; <ea>,An (ADDA); #imm to a
// data-alterable destination (ADDI); and the explicit A, I and Q forms.
#define ARITH_ROWS(op)                                  \
    {op, S_BWL, C_ALL, M_DN, I_SIZE},                   \
    {op, S_BWL, M_DN, C_MALT, I_SIZE},                  \
    {op, S_WL, C_ALL, M_AN, I_SIZE},                    \
    {op, S_BWL, M_IMM, C_DALT, I_SIZE},                 \
    {op "a", S_WL, C_ALL, M_AN, I_SIZE},                \
    {op "i", S_BWL, M_IMM, C_DALT, I_SIZE},             \
    {op "q", S_BWL, M_IMM, C_ALT, I_QUICK}

// AND and OR: data-mode source into Dn, Dn into memory alterable, #imm
// into data alterable; never an address register.
#define LOGIC_ROWS(op)                                  \
    {op, S_BWL, C_DATA, M_DN, I_SIZE},                  \
    {op, S_BWL, M_DN, C_MALT, I_SIZE},                  \
    {op, S_BWL, M_IMM, C_DALT, I_SIZE},                 \
    {op "i", S_BWL, M_IMM, C_DALT, I_SIZE}

// Shifts and rotates: count #1..8 or Dn into Dn, any size; one word in
// memory, shifted by one.
#define SHIFT_ROWS(op)                                  \
    {op, S_BWL, M_DN | M_IMM, M_DN, I_SHIFT},           \
    {op, S_NONE | S_W, C_MALT, 0, I_SIZE}

#define UNARY_ROWS(op) {op, S_BWL, C_DALT, 0, I_SIZE}
#define WORD_TO_DN(op) {op, S_NONE | S_W, C_DATA, M_DN, I_SIZE}
#define BRANCH_ROW(cc) {"b" cc, S_BRANCH, M_ABS, 0, I_SIZE}
#define DBCC_ROW(cc) {"db" cc, S_NONE | S_W, M_DN, M_ABS, I_SIZE}
#define SCC_ROW(cc) {"s" cc, S_NONE | S_B, C_DALT, 0, I_SIZE}
#define CONDITION_ROWS(ROW) \
    ROW("hi"), ROW("ls"), ROW("cc"), ROW("cs"), ROW("hs"), ROW("lo"), ROW("ne"), ROW("eq"), \
    ROW("vc"), ROW("vs"), ROW("pl"), ROW("mi"), ROW("ge"), ROW("lt"), ROW("gt"), ROW("le")

const FormRow rows[] = {
    // Data movement.
    {"move", S_BWL, C_ALL, C_DALT, I_SIZE},
    {"move", S_WL, C_ALL, M_AN, I_SIZE},      // MOVEA
    {"move", S_NONE, M_IMM, M_DN, I_MOVEQ},   // pass68's unsized move is MOVEQ
    {"movea", S_WL, C_ALL, M_AN, I_SIZE},
    {"moveq", S_NONE | S_L, M_IMM, M_DN, I_MOVEQ},
    MOVEM_ROWS,
    {"lea", S_NONE | S_L, C_CTRL, M_AN, I_SIZE},
    {"pea", S_NONE | S_L, C_CTRL, 0, I_SIZE},
    {"exg", S_NONE | S_L, M_DN | M_AN, M_DN | M_AN, I_SIZE},
    {"swap", S_NONE | S_W, M_DN, 0, I_SIZE},
    {"ext", S_WL, M_DN, 0, I_SIZE},
    {"link", S_NONE, M_AN, M_IMM, I_DISP16},
    {"unlk", S_NONE, M_AN, 0, I_SIZE},

    // Arithmetic and logic.
    ARITH_ROWS("add"),
    ARITH_ROWS("sub"),
    {"cmp", S_BWL, C_ALL, M_DN, I_SIZE},
    {"cmp", S_WL, C_ALL, M_AN, I_SIZE},        // CMPA
    {"cmp", S_BWL, M_IMM, C_DALT, I_SIZE},     // CMPI: no PC-relative destination on the 68000
    {"cmp", S_BWL, M_POSTINC, M_POSTINC, I_SIZE},  // CMPM
    {"cmpa", S_WL, C_ALL, M_AN, I_SIZE},
    {"cmpi", S_BWL, M_IMM, C_DALT, I_SIZE},
    {"cmpm", S_BWL, M_POSTINC, M_POSTINC, I_SIZE},
    LOGIC_ROWS("and"),
    LOGIC_ROWS("or"),
    {"eor", S_BWL, M_DN, C_DALT, I_SIZE},
    {"eor", S_BWL, M_IMM, C_DALT, I_SIZE},
    {"eori", S_BWL, M_IMM, C_DALT, I_SIZE},
    WORD_TO_DN("muls"),
    WORD_TO_DN("mulu"),
    WORD_TO_DN("divs"),
    WORD_TO_DN("divu"),
    UNARY_ROWS("clr"),
    UNARY_ROWS("neg"),
    UNARY_ROWS("negx"),
    UNARY_ROWS("not"),
    UNARY_ROWS("tst"),   // the 68000 tests no An, no PC-relative, no immediate
    SHIFT_ROWS("asl"),
    SHIFT_ROWS("asr"),
    SHIFT_ROWS("lsl"),
    SHIFT_ROWS("lsr"),
    SHIFT_ROWS("rol"),
    SHIFT_ROWS("ror"),
    SHIFT_ROWS("roxl"),
    SHIFT_ROWS("roxr"),

    // Control.
    {"bra", S_BRANCH, M_ABS, 0, I_SIZE},
    {"bsr", S_BRANCH, M_ABS, 0, I_SIZE},
    CONDITION_ROWS(BRANCH_ROW),
    {"dbra", S_NONE | S_W, M_DN, M_ABS, I_SIZE},
    {"dbf", S_NONE | S_W, M_DN, M_ABS, I_SIZE},
    {"dbt", S_NONE | S_W, M_DN, M_ABS, I_SIZE},
    CONDITION_ROWS(DBCC_ROW),
    {"st", S_NONE | S_B, C_DALT, 0, I_SIZE},
    {"sf", S_NONE | S_B, C_DALT, 0, I_SIZE},
    CONDITION_ROWS(SCC_ROW),
    {"jmp", S_NONE, C_CTRL, 0, I_SIZE},
    {"jsr", S_NONE, C_CTRL, 0, I_SIZE},
    {"rts", S_NONE, 0, 0, I_SIZE},
    {"rte", S_NONE, 0, 0, I_SIZE},
    {"rtr", S_NONE, 0, 0, I_SIZE},
    {"nop", S_NONE, 0, 0, I_SIZE},
    {"trapv", S_NONE, 0, 0, I_SIZE},
    {"illegal", S_NONE, 0, 0, I_SIZE},
    {"trap", S_NONE, M_IMM, 0, I_TRAP},
};

}  // namespace

const FormRow* form_rows(int& count) {
    count = static_cast<int>(sizeof rows / sizeof rows[0]);
    return rows;
}
