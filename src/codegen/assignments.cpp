#include "codegen/assignments.h"

AddrMode* gen_assign(ExprNode* node, int request, int size) { return {}; }
AddrMode* gen_addsub_assign(ExprNode* node, int request, int size, int opcode) { return {}; }
AddrMode* gen_andor_assign(ExprNode* node, int request, int size, int opcode) { return {}; }
AddrMode* gen_shift_assign(ExprNode* node, int request, int size, int opcode) { return {}; }
AddrMode* gen_mul_assign(ExprNode* node) { return {}; }
AddrMode* gen_divmod_assign(ExprNode* node, int request, int size, bool remainder) { return {}; }
AddrMode* gen_incdec(ExprNode* node, int request, int size, int opcode) { return {}; }
AddrMode* gen_conditional(ExprNode* node, int request, int size) { return {}; }
