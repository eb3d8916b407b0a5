#include "expressions/expr_parser.h"

Type* parse_expression(ExprNode** out) { return {}; }
Type* parse_assignment(ExprNode** out) { return {}; }
Type* parse_conditional(ExprNode** out) { return {}; }
Type* parse_unary(ExprNode** out) { return {}; }
Type* parse_postfix(ExprNode** out) { return {}; }
Type* make_load(ExprNode** slot, Type* type) { return {}; }
Type* balance_types(Type* left, Type* right) { return {}; }
bool is_integral_type(const Type* type) { return {}; }
bool is_type_keyword(int token) { return {}; }
