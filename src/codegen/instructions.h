// 68000 operands, the opcode table and the per-function instruction list.
#pragma once
#include <cstdint>
#include "expressions/expr_tree.h"

enum AddrModeKind : int8_t {
    AM_DREG = 0,
    AM_AREG = 1,
    AM_IND = 2,
    AM_POSTINC = 3,
    AM_PREDEC = 4,
    AM_DISP = 5,
    AM_INDEX_D = 6,
    AM_PCREL = 7,
    AM_ABS = 8,
    AM_IMM = 9,
    AM_MASK = 10,
    AM_INDEX_A = 12,
};

struct AddrMode {
    AddrModeKind kind;
    uint8_t reg;          // 0..7
    uint8_t index_reg;
    uint8_t scratch;      // value copied into a temporary of this operand alone
    int32_t temp_seq;     // sequence number of the temporary it holds, else 0
    union {
        ExprNode* expr;   // constant expression
        intptr_t mask;    // AM_MASK: 16-bit register mask
    };
};
static_assert(sizeof(AddrModeKind) == 1);
static_assert(sizeof(void*) != 8 || sizeof(AddrMode) == 16);

enum Opcode : int16_t {
    OP_MOVE = 0,
    OP_MOVEQ = 1,
    OP_ADD = 2,
    OP_ADDI = 3,
    OP_ADDQ = 4,
    OP_SUB = 5,
    OP_SUBI = 6,
    OP_SUBQ = 7,
    OP_MULS = 8,
    OP_MULU = 9,
    OP_DIVS = 10,
    OP_DIVU = 11,
    OP_AND = 12,
    OP_OR = 14,
    OP_EOR = 16,
    OP_ASL = 17,
    OP_ASR = 18,
    OP_JMP = 19,
    OP_JSR = 20,
    OP_MOVEM = 21,
    OP_RTS = 22,
    OP_BRA = 23,
    OP_BEQ = 24,
    OP_BNE = 25,
    OP_BLT = 26,
    OP_BLE = 27,
    OP_BGT = 28,
    OP_BGE = 29,
    OP_BHI = 30,
    OP_BHS = 31,
    OP_BLO = 32,
    OP_BLS = 33,
    OP_TST = 34,
    OP_EXT = 35,
    OP_LEA = 36,
    OP_SWAP = 37,
    OP_NEG = 38,
    OP_NOT = 39,
    OP_CMP = 40,
    OP_CLR = 41,
    OP_LINK = 42,
    OP_UNLK = 43,
    OP_LABEL = 44,
    OP_PEA = 45,
    OP_CMPI = 46,
    OP_DC = 47,
};

// Size codes.
constexpr int SZ_NONE = 0;
constexpr int SZ_BYTE = 1;
constexpr int SZ_WORD = 2;
constexpr int SZ_LONG = 4;

struct Instruction {
    Instruction* next;
    Instruction* prev;
    Opcode opcode;
    int16_t size;
    uint32_t stamp;       // free for the optimizer (its records of the list)
    union {
        AddrMode* src;
        intptr_t label;   // OP_LABEL: the label number
    };
    AddrMode* dst;
};
static_assert(sizeof(Opcode) == 2);
static_assert(sizeof(void*) != 8 || sizeof(Instruction) == 40);

struct InstructionList {
    Instruction* head;    // empty when null (tail is then stale)
    Instruction* tail;
};

struct MnemonicRow {
    const char* text;     // null ends the table
    int opcode;
};
// One row per opcode that has a mnemonic (45), then the row without text.
extern const MnemonicRow mnemonic_table[46];

extern InstructionList instruction_list;
// An empty instruction list (its records die with the local pool).
void reset_instruction_list();
extern AddrMode* const push_operand;  // -(a7)
extern AddrMode* const pop_operand;   // (a7)+

Instruction* emit_instruction(int opcode, int size, const AddrMode* first, const AddrMode* second);
Instruction* emit_label(int label);
void append_instruction(Instruction* entry);
AddrMode* copy_operand(const AddrMode* op);
AddrMode* dreg_operand(int reg);
AddrMode* areg_operand(int reg);
AddrMode* immediate_operand(int32_t value);
AddrMode* label_operand(int label);
AddrMode* absolute_operand(int32_t value);
AddrMode* name_operand(const char* name);
AddrMode* direct_operand(ExprNode* node);
AddrMode* mask_operand(int mask);
bool fits_displacement(const ExprNode* node);
