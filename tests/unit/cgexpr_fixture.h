// Shared helpers of the expression code generator tests: a clean generator
// state per case, the instruction list printed through the assembly writer
// (without the peephole pass, so the generator's own choices show), and a
// small vocabulary for building expression trees by hand.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "codegen/expr_codegen.h"
#include "codegen/instructions.h"
#include "codegen/temporaries.h"
#include "driver/driver.h"
#include "expressions/expr_tree.h"
#include "output/asm_writer.h"
#include "test_support.h"

namespace cgexpr {

// Everything `fn` writes to assembly_file, as text.
template <class F>
std::string written_by(F fn) {
    FILE* saved = assembly_file;
    FILE* f = tmpfile();
    assembly_file = f;
    fn();
    fflush(f);
    std::string text;
    rewind(f);
    for (int c; (c = fgetc(f)) != EOF;)
        text += static_cast<char>(c);
    fclose(f);
    assembly_file = saved;
    return text;
}

// Prints every entry of the instruction list and empties it.
inline std::string take_code() {
    std::string text = written_by([] {
        for (Instruction* i = instruction_list.head; i; i = i->next) {
            if (i->opcode == OP_LABEL)
                write_numbered_label(static_cast<int>(i->label));
            else
                print_instruction(i->opcode, i->size, i->src, i->dst);
        }
    });
    instruction_list.head = nullptr;
    return text;
}

inline std::string operand_text(const AddrMode* op) {
    if (!op)
        return "(none)";
    return written_by([op] { print_operand(op); });
}

// Fresh compiler state: empty list, counters as at the start of a statement.
inline void fresh_state() { support::reset_all(); }

inline bool temps_balanced() {
    return data_temp_count == 0 && addr_temp_count == 0 && data_temp_high == 2 &&
           addr_temp_high == 1;
}

// Tree vocabulary.
inline ExprNode* C(int32_t v) { return new_value_node(EX_CONSTANT, v); }
inline ExprNode* FA(int32_t offset) { return new_value_node(EX_FRAME_ADDRESS, offset); }
inline ExprNode* NA(const char* name) { return new_name_node(name); }
inline ExprNode* LA(int32_t label) { return new_value_node(EX_LABEL_ADDRESS, label); }
inline ExprNode* REG(int32_t n) { return new_value_node(EX_REGISTER, n); }
inline ExprNode* N(int kind, ExprNode* l, ExprNode* r = nullptr) { return new_expr_node(kind, l, r); }
inline ExprNode* LB(ExprNode* a) { return N(EX_LOAD_BYTE, a); }
inline ExprNode* LW(ExprNode* a) { return N(EX_LOAD_WORD, a); }
inline ExprNode* LL(ExprNode* a) { return N(EX_LOAD_LONG, a); }
// Globals by type: char, short, long.
inline ExprNode* GB(const char* name) { return LB(NA(name)); }
inline ExprNode* GW(const char* name) { return LW(NA(name)); }
inline ExprNode* GL(const char* name) { return LL(NA(name)); }

}  // namespace cgexpr
