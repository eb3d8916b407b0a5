// Function calls: saving live temporaries, pushing arguments, the call and
// the stack adjustment.
#pragma once
#include "codegen/instructions.h"

AddrMode* gen_call(ExprNode* node, int request);
int push_arguments(ExprNode* chain);
void push_argument(ExprNode* argument);
