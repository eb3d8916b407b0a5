// Fixture of the writer, instruction-list and peephole tests: the shared
// vocabulary (test_support.h), operands made by kind, and a clean writer
// state per case.
#pragma once
#include "test_support.h"
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "codegen/instructions.h"
#include "driver/driver.h"
#include "expressions/expr_tree.h"
#include "output/asm_writer.h"

namespace outtest {

using namespace support;

inline AddrMode* make_operand(int kind, int reg = 0, ExprNode* expr = nullptr, int index = 0) {
    AddrMode* op = dreg_operand(0);
    op->kind = static_cast<AddrModeKind>(kind);
    op->reg = static_cast<uint8_t>(reg);
    op->index_reg = static_cast<uint8_t>(index);
    op->expr = expr;
    return op;
}

inline AddrMode* frame_slot(int32_t offset) { return make_operand(AM_DISP, 6, C(offset)); }

// The whole compiler state as at program start (the writer, an empty
// list), module "m".
inline void fresh_writer() { support::reset_all("m"); }

}  // namespace outtest
