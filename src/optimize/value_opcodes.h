// The walk of what registers hold looks up each entry's opcode once: how
// it treats the flags and which of its operands it changes.
#pragma once
#include <cstdint>
#include "codegen/instructions.h"

enum Shape : uint8_t {
    SHAPE_UNFOLLOWED = 0,  // its effect is not followed: everything is forgotten
    SHAPE_DST = 1,         // changes its destination (a register, or memory)
    SHAPE_DST_REG = 2,     // the same, but never writes memory
    SHAPE_SRC = 3,         // changes its one operand (a register, or memory)
    SHAPE_SRC_REG = 4,     // the same, but never writes memory
    SHAPE_TEST = 5,        // changes nothing but stepped registers
    SHAPE_PEA = 6,         // pushes an address
};
enum FlagsOf : int8_t {
    FLAGS_OTHER = -1,      // does anything else with the flags
    FLAGS_KEPT = 0,
    FLAGS_SET = 1,         // sets all four
    FLAGS_SET_UNLESS_AREG = 2,  // sets all four unless it writes an address register
};
struct OpcodeRow {
    uint8_t shape;
    int8_t flags;
};
constexpr int OPCODE_ROWS = OP_DC + 1;

constexpr OpcodeRow row_of(int opcode) {
    switch (opcode) {
    case OP_MOVE: case OP_ADD: case OP_ADDI: case OP_ADDQ: case OP_SUB: case OP_SUBI: case OP_SUBQ:
        return {SHAPE_DST, FLAGS_SET_UNLESS_AREG};
    case OP_AND: case OP_OR: case OP_EOR: return {SHAPE_DST, FLAGS_SET};
    case OP_MOVEQ: case OP_MULS: case OP_MULU: case OP_DIVS: case OP_DIVU: case OP_ASL: case OP_ASR:
        return {SHAPE_DST_REG, FLAGS_SET};
    case OP_LEA: return {SHAPE_DST_REG, FLAGS_KEPT};
    case OP_CLR: case OP_NEG: case OP_NOT: return {SHAPE_SRC, FLAGS_SET};
    case OP_EXT: case OP_SWAP: return {SHAPE_SRC_REG, FLAGS_SET};
    case OP_CMP: case OP_CMPI: case OP_TST: return {SHAPE_TEST, FLAGS_SET};
    case OP_PEA: return {SHAPE_PEA, FLAGS_KEPT};
    case OP_JSR: case OP_RTS: return {SHAPE_UNFOLLOWED, FLAGS_SET};
    case OP_LINK: case OP_UNLK: case OP_MOVEM: case OP_LABEL: return {SHAPE_UNFOLLOWED, FLAGS_KEPT};
    default: return {SHAPE_UNFOLLOWED, FLAGS_OTHER};
    }
}

struct OpcodeTable {
    OpcodeRow rows[OPCODE_ROWS];
    constexpr OpcodeTable() : rows{} {
        for (int i = 0; i < OPCODE_ROWS; i++) rows[i] = row_of(i);
    }
};
constexpr OpcodeTable opcode_table;

inline OpcodeRow opcode_row(int opcode) {
    if (opcode < 0 || opcode >= OPCODE_ROWS) return {SHAPE_UNFOLLOWED, FLAGS_OTHER};
    return opcode_table.rows[opcode];
}
