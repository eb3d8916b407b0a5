#include "expressions/expr_tree.h"

ExprNode* new_expr_node(int kind, ExprNode* left, ExprNode* right) { return {}; }
ExprNode* new_value_node(int kind, int32_t value) { return {}; }
ExprNode* new_name_node(const char* name) { return {}; }
bool is_lvalue(const ExprNode* node) { return {}; }
void set_value_node(ExprNode* node, int kind, int32_t value) {}
