#include "expressions/folding.h"

void simplify_expression(ExprNode** slot) {}
void simplify(ExprNode** slot) {}
void fold_constants(ExprNode** slot) {}
int32_t extract_constant(ExprNode* node) { return {}; }
void hoist_constant(ExprNode** slot) {}
int power_of_two_exponent(int32_t v) { return {}; }
int32_t low_bit_mask(int n) { return {}; }
