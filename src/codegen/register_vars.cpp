#include "codegen/register_vars.h"

RegCandidate* candidates;
int saved_register_mask;
void assign_register_variables(Statement* statements) {}
bool equal_expr(const ExprNode* x, const ExprNode* y) { return {}; }
int candidate_weight(const RegCandidate* c) { return {}; }
void order_candidates() {}
