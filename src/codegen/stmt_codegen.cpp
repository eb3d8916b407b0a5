#include "codegen/stmt_codegen.h"

int break_label;
int continue_label;
int return_label;
void gen_function(Statement* body) {}
void gen_statements(Statement* list) {}
void gen_while(Statement* s) {}
void gen_for(Statement* s) {}
void gen_do(Statement* s) {}
void gen_if(Statement* s) {}
void gen_switch(Statement* s) {}
void gen_switch_table(Statement* s) {}
void gen_case_bodies(Statement* chain) {}
void declare_external(const char* name) {}
void gen_return(Statement* s) {}
