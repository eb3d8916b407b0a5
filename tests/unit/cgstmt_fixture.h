// Shared fixture of the statement and register-variable tests: hand-built
// statement lists and trees, a clean generator state, and the instruction
// list printed through the assembly writer without the peephole pass (so
// the generator's own output shows), labels written as "t_L<n>:".
#pragma once
#include "test_support.h"
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "codegen/instructions.h"
#include "codegen/register_vars.h"
#include "codegen/stmt_codegen.h"
#include "codegen/temporaries.h"
#include "declarations/declarations.h"
#include "declarations/symbols.h"
#include "driver/driver.h"
#include "driver/pools.h"
#include "expressions/expr_tree.h"
#include "expressions/statements.h"
#include "output/asm_writer.h"

namespace cgstmt {

using support::read_back;

// The instruction list as text; the list is emptied.
inline std::string take_code() {
    FILE* saved = assembly_file;
    FILE* f = tmpfile();
    assembly_file = f;
    for (Instruction* i = instruction_list.head; i; i = i->next) {
        if (i->opcode == OP_LABEL)
            fprintf(f, "t_L%d:\n", static_cast<int>(i->label));
        else
            print_instruction(i->opcode, i->size, i->src, i->dst);
    }
    std::string text = read_back(f);
    fclose(f);
    assembly_file = saved;
    instruction_list.head = nullptr;
    return text;
}

using support::console_of;

// Trees.
inline ExprNode* N(int kind, ExprNode* l = nullptr, ExprNode* r = nullptr) {
    return new_expr_node(kind, l, r);
}
inline ExprNode* C(int32_t v) { return new_value_node(EX_CONSTANT, v); }
inline ExprNode* FA(int32_t offset) { return new_value_node(EX_FRAME_ADDRESS, offset); }
inline ExprNode* LA(int32_t label) { return new_value_node(EX_LABEL_ADDRESS, label); }
inline ExprNode* NA(const char* name) { return new_name_node(name); }
inline ExprNode* REG(int32_t n) { return new_value_node(EX_REGISTER, n); }
inline ExprNode* LB(ExprNode* a) { return N(EX_LOAD_BYTE, a); }
inline ExprNode* LW(ExprNode* a) { return N(EX_LOAD_WORD, a); }
inline ExprNode* LL(ExprNode* a) { return N(EX_LOAD_LONG, a); }
// A long variable at a frame offset, and the long it points to.
inline ExprNode* var(int32_t offset) { return LL(FA(offset)); }
inline ExprNode* deref(int32_t offset) { return LL(var(offset)); }
inline ExprNode* assign(ExprNode* target, ExprNode* value) { return N(EX_ASSIGN, target, value); }
inline ExprNode* call(const char* name) { return N(EX_CALL, NA(name)); }

// Statements.
inline Statement* st(int kind, ExprNode* expr = nullptr, Statement* body = nullptr) {
    Statement* s = pool_new<Statement>();
    s->kind = kind;
    s->expr = expr;
    s->body = body;
    return s;
}
inline Statement* ex(ExprNode* expr) { return st(ST_EXPRESSION, expr); }
inline Statement* list(std::initializer_list<Statement*> items) {
    Statement* head = nullptr;
    Statement* tail = nullptr;
    for (Statement* s : items) {
        if (tail) tail->next = s; else head = s;
        tail = s;
    }
    return head;
}
inline Statement* case_group(int value, Statement* body) {
    Statement* s = st(ST_CASE, nullptr, body);
    s->aux = value;
    return s;
}
inline Statement* default_group(Statement* body) {
    Statement* s = st(ST_CASE, nullptr, body);
    s->alt_flag = 1;
    return s;
}

class StmtTest : public ::testing::Test {
protected:
    void SetUp() override { support::reset_all(); }
    void TearDown() override { support::reset_all(); }
};

}  // namespace cgstmt
