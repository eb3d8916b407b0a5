// Constant folding: compile-time arithmetic, power-of-two rewrites and the
// hoisting of constant terms into one displacement.
#pragma once
#include <cstdint>
#include "expressions/expr_tree.h"

void simplify_expression(ExprNode** slot);
void simplify(ExprNode** slot);
void fold_constants(ExprNode** slot);
int32_t extract_constant(ExprNode* node);
void hoist_constant(ExprNode** slot);
int power_of_two_exponent(int32_t v);
int32_t low_bit_mask(int n);
