#include "codegen/conditions.h"

void gen_compare(ExprNode* node) {}
void gen_true_jump(ExprNode* node, int label) {}
void gen_false_jump(ExprNode* node, int label) {}
AddrMode* gen_truth_value(ExprNode* node) { return {}; }
bool same_operand(const AddrMode* a, const AddrMode* b) { return {}; }
