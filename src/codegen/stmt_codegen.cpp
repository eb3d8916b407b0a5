// Statement and function code generation. Each statement kind has a fixed
// code shape and takes its internal labels in a fixed order, which fixes
// the numbering of the whole output. Loops and switch keep the enclosing
// jump targets in their own activation and restore them on the way out, so
// nesting behaves as a stack.
#include "codegen/stmt_codegen.h"

#include <cstdint>
#include <cstdio>

#include "codegen/conditions.h"
#include "codegen/dump.h"
#include "codegen/expr_codegen.h"
#include "codegen/instructions.h"
#include "codegen/register_vars.h"
#include "codegen/temporaries.h"
#include "declarations/declarations.h"
#include "declarations/symbols.h"
#include "driver/pools.h"
#include "output/asm_writer.h"

int break_label = -1;
int continue_label = -1;
int return_label = -1;
int result_size = SZ_LONG;

void reset_statement_codegen() {
    break_label = -1;
    continue_label = -1;
    return_label = -1;
    result_size = SZ_LONG;
}

namespace {

int take_label() { return next_label++; }

void branch_to(int label) { emit_instruction(OP_BRA, SZ_NONE, label_operand(label), nullptr); }

// A break or continue with no target (the parser refuses those, error 20)
// would branch to a label that is never written: it writes nothing.
void jump_out(int label) {
    if (label >= 0) branch_to(label);
}

// An expression evaluated for its effect only (statements, loop starts and
// steps); its operand is dropped, the next reset clears its temporary.
void gen_effect(ExprNode* node) { gen_expr(node, 47, natural_size(node)); }

void gen_one(Statement* s) {
    switch (s->kind) {
    case ST_EXPRESSION:
        reset_temps();
        gen_effect(s->expr);
        break;
    case ST_WHILE: gen_while(s); break;
    case ST_FOR: gen_for(s); break;
    case ST_DO: gen_do(s); break;
    case ST_IF: gen_if(s); break;
    case ST_SWITCH: gen_switch(s); break;
    case ST_GOTO: branch_to(static_cast<int>(s->aux)); break;
    case ST_BREAK: jump_out(break_label); break;
    case ST_CONTINUE: jump_out(continue_label); break;
    case ST_LABEL: emit_label(static_cast<int>(s->aux)); break;
    case ST_RETURN: gen_return(s); break;
    default: printf("DIAG - unknown statement.\n"); break;
    }
}

// The shared end of the function: restore, unlink, return.
void gen_epilogue() {
    if (saved_register_mask != 0)
        emit_instruction(OP_MOVEM, SZ_LONG, pop_operand, mask_operand(saved_register_mask));
    emit_instruction(OP_UNLK, SZ_NONE, areg_operand(6), nullptr);
    emit_instruction(OP_RTS, SZ_NONE, nullptr, nullptr);
}

}  // namespace

void gen_statements(Statement* list) {
    for (Statement* s = list; s; s = s->next)
        gen_one(s);
}

void gen_while(Statement* s) {
    reset_temps();
    int saved_continue = continue_label;
    int saved_break = break_label;
    int top = take_label();
    continue_label = top;
    emit_label(top);
    if (s->body) {
        int exit = take_label();
        break_label = exit;
        reset_temps();
        gen_false_jump(s->expr, exit);
        gen_statements(s->body);
        branch_to(top);
        emit_label(exit);
        break_label = saved_break;
    } else {
        // An empty body: the test itself is the loop.
        reset_temps();
        gen_true_jump(s->expr, top);
    }
    continue_label = saved_continue;
}

void gen_for(Statement* s) {
    int saved_break = break_label;
    int saved_continue = continue_label;
    int top = take_label();
    int exit = take_label();
    int step = take_label();
    continue_label = step;
    reset_temps();
    if (s->aux_expr)
        gen_effect(s->aux_expr);
    emit_label(top);
    reset_temps();
    if (s->expr)
        gen_false_jump(s->expr, exit);
    if (s->body) {
        break_label = exit;
        gen_statements(s->body);
    }
    emit_label(step);
    reset_temps();
    if (s->alt_expr)
        gen_effect(s->alt_expr);
    branch_to(top);
    break_label = saved_break;
    continue_label = saved_continue;
    emit_label(exit);
}

void gen_do(Statement* s) {
    int saved_continue = continue_label;
    int saved_break = break_label;
    int top = take_label();
    emit_label(top);
    int exit = take_label();
    int test = take_label();
    break_label = exit;
    continue_label = test;
    gen_statements(s->body);
    emit_label(test);
    reset_temps();
    gen_true_jump(s->expr, top);
    emit_label(exit);
    continue_label = saved_continue;
    break_label = saved_break;
}

void gen_if(Statement* s) {
    int else_label = take_label();
    int end_label = take_label();
    reset_temps();
    gen_false_jump(s->expr, else_label);
    gen_statements(s->body);
    if (s->alt) {
        branch_to(end_label);
        emit_label(else_label);
        gen_statements(s->alt);
        emit_label(end_label);
    } else {
        emit_label(else_label);
    }
}

void gen_switch(Statement* s) {
    int saved_break = break_label;
    break_label = take_label();
    gen_switch_table(s);
    gen_case_bodies(s->body);
    emit_label(break_label);
    break_label = saved_break;
}

void gen_switch_table(Statement* s) {
    int label = take_label();
    Statement* default_entry = nullptr;
    reset_temps();
    // A selector lost to a parse error leaves nothing to move into D0;
    // the call and the table are still built, so the bodies stay reachable
    // in the shape the rest of the statement expects.
    if (s->expr) {
        AddrMode* v = gen_expr(s->expr, 17, SZ_LONG);
        if (v && v->reg != 0)
            emit_instruction(OP_MOVE, SZ_LONG, v, dreg_operand(0));
    }
    declare_external("c%switch");
    for (Statement* e = s->body; e; e = e->next) {
        if (e->alt_flag) {
            e->aux = label;
            default_entry = e;
        } else {
            emit_instruction(OP_DC, SZ_LONG, label_operand(label),
                             absolute_operand(static_cast<int32_t>(e->aux)));
            e->aux = label;
        }
        // An entry without statements shares the label of the next one.
        if (e->body && e->next)
            label = take_label();
    }
    int otherwise = default_entry ? static_cast<int>(default_entry->aux) : break_label;
    emit_instruction(OP_DC, SZ_LONG, absolute_operand(0), label_operand(otherwise));
}

void gen_case_bodies(Statement* chain) {
    for (Statement* e = chain; e; e = e->next) {
        if (e->body) {
            emit_label(static_cast<int>(e->aux));
            gen_statements(e->body);
        } else if (!e->next) {
            // The last entry, empty: its table target falls through to the end.
            emit_label(static_cast<int>(e->aux));
        }
    }
}

void declare_external(const char* name) {
    Symbol* symbol = lookup_symbol(name);
    if (!symbol) {
        // The routine outlives the function: it is listed with the globals.
        global_pool_active++;
        symbol = new_symbol(save_string(name), SC_EXTERN, 0, implicit_function_type);
        insert_symbol(symbol, &global_symbols);
        global_pool_active--;
    }
    emit_instruction(OP_JSR, SZ_NONE, name_operand(symbol->name), nullptr);
}

namespace {

int32_t narrowed(int32_t value, int size) {
    if (size == SZ_BYTE) return static_cast<int8_t>(value);
    if (size == SZ_WORD) return static_cast<int16_t>(value);
    return value;
}

// The value of a return statement in d0: what the function's type holds,
// sign-extended to the long that the caller reads. A constant is cut here;
// a computed value wider than the function's type is extended from its
// low part.
void gen_result(ExprNode* expr) {
    reset_temps();
    if (expr->kind == EX_CONSTANT) {
        AddrMode* k = immediate_operand(narrowed(node_value(expr), result_size));
        emit_instruction(OP_MOVE, SZ_LONG, k, dreg_operand(0));
        return;
    }
    AddrMode* v = gen_expr(expr, 15, SZ_LONG);
    if (!v) return;
    if (!(v->kind == AM_DREG && v->reg == 0))
        emit_instruction(OP_MOVE, SZ_LONG, v, dreg_operand(0));
    if (natural_size(expr) > result_size) widen(dreg_operand(0), result_size, SZ_LONG);
}

}  // namespace

void gen_return(Statement* s) {
    if (s && s->expr) gen_result(s->expr);
    if (return_label != -1) {
        branch_to(return_label);
        return;
    }
    return_label = take_label();
    emit_label(return_label);
    gen_epilogue();
}

void gen_function(Statement* body) {
    break_label = -1;
    continue_label = -1;
    return_label = -1;
    if (frame_size & 1)
        frame_size++;
    emit_instruction(OP_LINK, SZ_NONE, areg_operand(6), immediate_operand(-frame_size));
    assign_register_variables(body);
    if (dumping(DUMP_TREES)) {
        dump_heading(stderr, "trees");
        dump_statements(stderr, body);
    }
    gen_statements(body);
    gen_return(nullptr);
}
