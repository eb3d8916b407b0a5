// Plain and compound assignments, postfix increments and the conditional
// operator.
#pragma once
#include "codegen/instructions.h"

// Declares the generators for operators that store into their operand, and for ?:. Each returns
// its result as an operand; an opcode or remainder flag from the caller lets one generator serve
// several operators.
AddrMode* gen_assign(ExprNode* node, int request, int size);
AddrMode* gen_addsub_assign(ExprNode* node, int request, int size, int opcode);
AddrMode* gen_andor_assign(ExprNode* node, int request, int size, int opcode);
AddrMode* gen_shift_assign(ExprNode* node, int request, int size, int opcode);
AddrMode* gen_mul_assign(ExprNode* node, int size);
AddrMode* gen_divmod_assign(ExprNode* node, int request, int size, bool remainder);
AddrMode* gen_incdec(ExprNode* node, int request, int size, int opcode);
AddrMode* gen_conditional(ExprNode* node, int request, int size);
