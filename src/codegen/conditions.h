// Comparisons, conditional jumps and truth values.
#pragma once
#include "codegen/instructions.h"

void gen_compare(ExprNode* node);
void gen_true_jump(ExprNode* node, int label);
void gen_false_jump(ExprNode* node, int label);
AddrMode* gen_truth_value(ExprNode* node);
bool same_operand(const AddrMode* a, const AddrMode* b);
