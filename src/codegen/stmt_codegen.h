// Statement and function code generation: loops, if, switch tables, jumps,
// the prologue and the single shared epilogue.
#pragma once
#include "expressions/statements.h"

extern int break_label;
extern int continue_label;
extern int return_label;
// The width of the value of the function being generated: SZ_BYTE for a
// char function, SZ_WORD for a short one, SZ_LONG for every other.
extern int result_size;

// No enclosing loop, switch or function: the jump targets are -1.
void reset_statement_codegen();

void gen_function(Statement* body);
void gen_statements(Statement* list);
void gen_while(Statement* s);
void gen_for(Statement* s);
void gen_do(Statement* s);
void gen_if(Statement* s);
void gen_switch(Statement* s);
void gen_switch_table(Statement* s);
void gen_case_bodies(Statement* chain);
void declare_external(const char* name);
void gen_return(Statement* s);
