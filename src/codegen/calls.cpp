#include "codegen/calls.h"

AddrMode* gen_call(ExprNode* node, int request) { return {}; }
int push_arguments(ExprNode* chain) { return {}; }
void push_argument(ExprNode* argument) {}
