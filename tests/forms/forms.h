// check_forms: an independent test of the instruction forms in pass68's
// assembly text against the rules of the plain 68000 (opcode, size,
// addressing mode of each operand, ranges of immediates and displacements).
#pragma once

#include <cstdint>
#include <string>

// One bit per addressing mode, so that a row of the table names the modes
// an operand may take as a mask.
enum ModeBit : unsigned {
    M_DN = 1u << 0,        // Dn
    M_AN = 1u << 1,        // An
    M_IND = 1u << 2,       // (An)
    M_POSTINC = 1u << 3,   // (An)+
    M_PREDEC = 1u << 4,    // -(An)
    M_DISP = 1u << 5,      // d16(An)
    M_INDEX = 1u << 6,     // d8(An,Xn)
    M_ABS = 1u << 7,       // abs.W / abs.L, also branch and call targets
    M_PCDISP = 1u << 8,    // d16(PC)
    M_PCINDEX = 1u << 9,   // d8(PC,Xn)
    M_IMM = 1u << 10,      // #imm
    M_LIST = 1u << 11,     // register list d0-d3/a2 (movem only)
};

// The mode classes of the 68000's effective addresses.
constexpr unsigned C_ALL = M_DN | M_AN | M_IND | M_POSTINC | M_PREDEC | M_DISP | M_INDEX | M_ABS |
                           M_PCDISP | M_PCINDEX | M_IMM;
constexpr unsigned C_DATA = C_ALL & ~M_AN;
constexpr unsigned C_MEM = C_DATA & ~M_DN;
constexpr unsigned C_CTRL = M_IND | M_DISP | M_INDEX | M_ABS | M_PCDISP | M_PCINDEX;
constexpr unsigned C_ALT = M_DN | M_AN | M_IND | M_POSTINC | M_PREDEC | M_DISP | M_INDEX | M_ABS;
constexpr unsigned C_DALT = C_ALT & ~M_AN;
constexpr unsigned C_MALT = C_DALT & ~M_DN;
constexpr unsigned C_CALT = C_CTRL & C_ALT;

// Size suffixes, one bit each; S_NONE is an instruction written without one.
enum SizeBit : unsigned {
    S_NONE = 1u << 0,
    S_B = 1u << 1,
    S_W = 1u << 2,
    S_L = 1u << 3,
    S_S = 1u << 4,  // short branch
};
constexpr unsigned S_BWL = S_B | S_W | S_L;
constexpr unsigned S_WL = S_W | S_L;

// The range rule a row puts on its immediate operand; rows without one get
// the range of the instruction's size.
enum ImmRule : int {
    I_SIZE = 0,    // the range of the operation size
    I_QUICK = 1,   // addq/subq: 1..8
    I_MOVEQ = 2,   // moveq: -128..127
    I_SHIFT = 3,   // register shift count: 1..8
    I_DISP16 = 4,  // link: -32768..32767
    I_MASK = 5,    // movem register mask: 0..$ffff
    I_TRAP = 6,    // trap vector: 0..15
};

struct FormRow {
    const char* mnemonic;
    unsigned sizes;  // SizeBit mask
    unsigned first;  // modes of the first operand, 0 for none
    unsigned second; // modes of the second operand, 0 for none
    ImmRule imm;
};

// The table: every form the checker accepts. A line is legal when one row
// with its mnemonic admits its size and operand modes.
const FormRow* form_rows(int& count);

// A constant expression: numbers and names joined by + and -.
struct Value {
    bool known = false;   // all terms numeric
    int64_t number = 0;   // the value when known
};

struct Operand {
    ModeBit mode = M_DN;
    int reg = 0;           // register number of Dn, An and of the base of (An) modes
    Value value;           // displacement, absolute address or immediate
    bool hex_imm = false;  // immediate written as #$hex (the movem mask)
};

// Parses one operand in pass68's notation; false with a reason when it is
// no 68000 operand.
bool parse_operand(const std::string& text, Operand& out, std::string& reason);

// Parses a constant expression ("12", "x+4", "L3-2", "$ff"); false when it
// is not one.
bool parse_value(const std::string& text, Value& out);
