// Fixture of the -O rule tests: operands written as the rules' comments
// write them, and one entry of the list per call.
#pragma once
#include "output_fixture.h"

namespace opttest {

using namespace outtest;

inline AddrMode* d(int r) { return dreg_operand(r); }
inline AddrMode* a(int r) { return areg_operand(r); }
inline AddrMode* at(int r) { return make_operand(AM_IND, r); }
inline AddrMode* imm(int32_t v) { return immediate_operand(v); }
inline AddrMode* slot(int reg, int32_t offset) { return make_operand(AM_DISP, reg, C(offset)); }
inline AddrMode* pop() { return copy_operand(pop_operand); }
inline AddrMode* push() { return copy_operand(push_operand); }
inline AddrMode* global(const char* name) { return make_operand(AM_ABS, 0, NA(name)); }

inline void op(int opcode, int size, AddrMode* src, AddrMode* dst = nullptr) {
    emit_instruction(opcode, size, src, dst);
}

}  // namespace opttest
