#include "codegen/expr_codegen.h"

AddrMode* gen_expr(ExprNode* node, int request, int size) { return {}; }
void make_legal(AddrMode* op, int request, int size) {}
void widen(AddrMode* op, int from, int to, int request) {}
int natural_size(const ExprNode* node) { return {}; }
AddrMode* gen_deref(ExprNode* node, int request, int size) { return {}; }
AddrMode* gen_sum_address(ExprNode* sum) { return {}; }
AddrMode* gen_unary(ExprNode* node, int request, int size, int opcode) { return {}; }
AddrMode* gen_arith(ExprNode* node, int request, int size, int opcode) { return {}; }
AddrMode* gen_xor(ExprNode* node, int request, int size) { return {}; }
AddrMode* gen_shift(ExprNode* node, int request, int size, int opcode) { return {}; }
AddrMode* gen_multiply(ExprNode* node, int request, int opcode) { return {}; }
AddrMode* gen_divmod(ExprNode* node, int request, int opcode, bool remainder) { return {}; }
void swap_operands(ExprNode* node) {}
