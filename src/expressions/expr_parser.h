// Expression parser: recursive descent into typed expression trees.
#pragma once
#include "declarations/symbols.h"
#include "expressions/expr_tree.h"

// Each routine stores its tree in *out and returns its type; null means
// nothing could be parsed (and *out is null).
Type* parse_expression(ExprNode** out);
Type* parse_assignment(ExprNode** out);
Type* parse_conditional(ExprNode** out);
Type* parse_unary(ExprNode** out);
Type* parse_postfix(ExprNode** out);

Type* make_load(ExprNode** slot, Type* type);
Type* balance_types(Type* left, Type* right);
bool is_integral_type(const Type* type);
bool is_type_keyword(int token);
