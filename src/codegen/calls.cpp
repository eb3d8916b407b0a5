// Function calls. The callee may change every temporary register, so the
// live ones are pushed before the arguments and popped by their owners when
// they are next used; the arguments go on the stack as longs, last first,
// and the caller removes them after the call. The result arrives in D0.
#include "codegen/calls.h"

#include "codegen/branch_regions.h"
#include "codegen/expr_codegen.h"
#include "codegen/temporaries.h"

namespace {

// Pushes one argument as a long; false when it could not be generated, so
// that the stack adjustment counts only what was pushed.
bool push_one(ExprNode* argument) {
    AddrMode* v = gen_expr(argument, 15, SZ_LONG);
    if (!v)
        return false;
    emit_instruction(OP_MOVE, SZ_LONG, v, push_operand);
    release_temp(v);
    return true;
}

// The jsr itself: by name for a named function, else through the address
// the function expression computes (after the arguments).
void emit_call(ExprNode* function) {
    if (function && function->kind == EX_NAME_ADDRESS) {
        emit_instruction(OP_JSR, SZ_NONE, direct_operand(function), nullptr);
        return;
    }
    AddrMode* f = gen_expr(function, 2, SZ_LONG);
    if (!f)
        return;
    if (f->kind != AM_AREG)
        make_legal(f, 2, SZ_LONG);  // only from an inconsistent tree
    f->kind = AM_IND;
    release_temp(f);
    emit_instruction(OP_JSR, SZ_NONE, f, nullptr);
}

}  // namespace

AddrMode* gen_call(ExprNode* node, int request) {
    save_live_temporaries();
    int n = push_arguments(node->right);
    emit_call(node->left);
    if (n > 0)
        emit_instruction(OP_ADD, SZ_LONG, immediate_operand(4 * n), areg_operand(7));
    AddrMode* result = (request & REQ_DREG) ? alloc_data_temp() : alloc_addr_temp();
    if (result->kind != AM_DREG || result->reg != 0)
        emit_instruction(OP_MOVE, SZ_LONG, dreg_operand(0), result);
    return result;
}

int push_arguments(ExprNode* chain) {
    int n = 0;
    for (ExprNode* cell = chain; cell; cell = cell->right) {
        if (cell->kind != EX_SEQUENCE) {
            // Not a cell of an argument list: taken as the last argument.
            n += push_one(cell);
            break;
        }
        n += push_one(cell->left);
    }
    return n;
}

void push_argument(ExprNode* argument) { push_one(argument); }
