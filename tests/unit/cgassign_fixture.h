// Shared fixture of the assignment, call and condition generator tests:
// hand-built trees, a clean instruction list and temporaries, and the list
// printed through the assembly writer (labels as "L<n>:").
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "codegen/expr_codegen.h"
#include "codegen/instructions.h"
#include "codegen/temporaries.h"
#include "driver/driver.h"
#include "driver/pools.h"
#include "output/asm_writer.h"
#include "test_support.h"

namespace cgassign {

inline ExprNode* node(int kind, ExprNode* left = nullptr, ExprNode* right = nullptr) {
    return new_expr_node(kind, left, right);
}
inline ExprNode* cst(int v) { return new_value_node(EX_CONSTANT, v); }
inline ExprNode* reg(int n) { return new_value_node(EX_REGISTER, n); }
// Objects known by name (globals) and by frame offset (locals).
inline ExprNode* global(int load, const char* name) { return node(load, new_name_node(name)); }
inline ExprNode* glong(const char* name) { return global(EX_LOAD_LONG, name); }
inline ExprNode* gchar(const char* name) { return global(EX_LOAD_BYTE, name); }
inline ExprNode* local(int load, int offset) {
    return node(load, new_value_node(EX_FRAME_ADDRESS, offset));
}
// *p for a pointer p that is a local long at `offset`.
inline ExprNode* through(int load, int offset) { return node(load, local(EX_LOAD_LONG, offset)); }
inline ExprNode* postfix(int kind, ExprNode* target, int step) {
    ExprNode* n = node(kind, target);
    n->step = step;
    return n;
}
// A call with its arguments in source order; the tree holds them last first.
inline ExprNode* call(ExprNode* function, std::initializer_list<ExprNode*> args) {
    ExprNode* chain = nullptr;
    for (ExprNode* a : args)
        chain = node(EX_SEQUENCE, a, chain);
    return node(EX_CALL, function, chain);
}
inline ExprNode* call(const char* name, std::initializer_list<ExprNode*> args) {
    return call(new_name_node(name), args);
}

class CodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        support::reset_all();
        next_label = 100;
    }
    void TearDown() override { support::reset_all(); }

    // The instruction list as the writer prints it.
    static std::string code() {
        FILE* f = tmpfile();
        FILE* saved = assembly_file;
        assembly_file = f;
        for (Instruction* i = instruction_list.head; i; i = i->next) {
            if (i->opcode == OP_LABEL)
                fprintf(f, "L%d:\n", static_cast<int>(i->label));
            else
                print_instruction(i->opcode, i->size, i->src, i->dst);
        }
        fflush(f);
        assembly_file = saved;
        std::string text;
        rewind(f);
        for (int ch; (ch = fgetc(f)) != EOF;)
            text += static_cast<char>(ch);
        fclose(f);
        return text;
    }

    static void expect_temps_free() {
        EXPECT_EQ(data_temp_count, 0);
        EXPECT_EQ(addr_temp_count, 0);
        EXPECT_EQ(data_temp_high, 2);
        EXPECT_EQ(addr_temp_high, 1);
    }
};

}  // namespace cgassign
