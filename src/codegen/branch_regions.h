// Code inside an expression that runs on only some of its paths: the arms
// of ?:, the second operand of && and ||.
#pragma once
#include <functional>

#include "expressions/expr_tree.h"

// Generates `always` (code every path runs, ending in the branches) and then
// `sometimes` (code only some paths run, up to the point where they join).
// A temporary that was live before the branches must not be saved on the
// stack first inside `sometimes`: its owner pops it after the join, on every
// path. When that happens the code of both parts is taken back and generated
// again behind a save of every live temporary, placed before the branches.
// `key` names the construct, so that a second generation of an enclosing
// construct saves at once instead of trying again.
void guard_conditional_code(const ExprNode* key, const std::function<void()>& always,
                            const std::function<void()>& sometimes);

// No construct being generated, none marked for the save.
void reset_branch_regions();
