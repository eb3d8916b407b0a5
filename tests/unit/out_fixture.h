// Helpers of the writer, instruction-list and peephole tests: capture what
// a call writes to the assembly file and to the console, and a clean
// writer state per case.
#pragma once
#include "test_support.h"
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "codegen/instructions.h"
#include "driver/driver.h"
#include "expressions/expr_tree.h"
#include "output/asm_writer.h"

namespace outtest {

using support::read_back;

// Everything `fn` writes to assembly_file.
template <class F>
std::string asm_of(F fn) {
    FILE* saved = assembly_file;
    FILE* f = tmpfile();
    assembly_file = f;
    fn();
    std::string text = read_back(f);
    fclose(f);
    assembly_file = saved;
    return text;
}

// What `fn` writes to the console (standard output), and through `asm_text`
// what it writes to the assembly file.
template <class F>
std::string console_of(F fn, std::string* asm_text = nullptr) {
    fflush(stdout);
    FILE* capture = tmpfile();
    int saved_fd = dup(1);
    dup2(fileno(capture), 1);
    std::string text = asm_of(fn);
    fflush(stdout);
    dup2(saved_fd, 1);
    close(saved_fd);
    if (asm_text) *asm_text = text;
    std::string console = read_back(capture);
    fclose(capture);
    return console;
}

inline std::string operand_text(const AddrMode* op) {
    return asm_of([op] { print_operand(op); });
}

inline AddrMode* make_operand(int kind, int reg = 0, ExprNode* expr = nullptr, int index = 0) {
    AddrMode* op = dreg_operand(0);
    op->kind = static_cast<int8_t>(kind);
    op->reg = static_cast<uint8_t>(reg);
    op->index_reg = static_cast<uint8_t>(index);
    op->expr = expr;
    return op;
}

inline ExprNode* constant(int32_t v) { return new_value_node(EX_CONSTANT, v); }

inline AddrMode* frame_slot(int32_t offset) { return make_operand(AM_DISP, 6, constant(offset)); }

// The whole compiler state as at program start (the writer, an empty
// list), module "m".
inline void fresh_writer() { support::reset_all("m"); }

}  // namespace outtest
