// The arguments of a call copied in place of it, read where the caller
// pushed them (inline_arguments.cpp).
#pragma once
#include <cstdint>
#include <vector>
#include "codegen/instructions.h"

namespace inlining {

// The displacement of an operand `D(a7)`, or -1.
int32_t stack_slot(const AddrMode* op);
// The bytes popped right after a call (`add.w #N,a7`), or 0.
int32_t popped_bytes(const Instruction* in);
// The long a push pushes, as an operand reading it (`move.l S,-(a7)`,
// `pea k` or `clr.l -(a7)`), or null.
const AddrMode* pushed_value(const Instruction* in);
// The arguments of a call whose slots the stores right after it fill again
// (the pop merged into the next call's pushes): their count, when the
// stores fill every slot, the highest first; the stores in `refills`.
int refilled_arguments(const Instruction* call, Instruction** refills, int most);
// The arguments of a call filled just before it by pushes and by long
// stores of an immediate or a register into the slots pushed earlier (a
// pop merged into them), the fill nearest the call counting: the operands,
// by argument (`values[i]` fills byte 4*i), and the count of those filled
// from the first on. The fills stay where they are.
int filled_arguments(const Instruction* call, const AddrMode** values, int most);
// The copied body reads each pushed argument where it was pushed: every
// slot it names is read (never written, its address never taken), as a
// long or its low word, before the body changes what the pushed operand
// reads (after a label: where nothing of the body changes that).
// `pushes[i]` reads the argument at byte 4*i; `slots` holds the argument
// byte of each operand of a framed body (two per entry), null for a body
// whose a7 slots are its argument bytes. The operands are replaced only
// when all of them can be.
bool read_in_place(const std::vector<int32_t>* slots, std::vector<Instruction*>& copies,
                   const AddrMode** pushes, int count);

}  // namespace inlining
