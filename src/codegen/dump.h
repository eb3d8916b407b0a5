// Debugging dumps of the compiler's inner forms: expression trees in a
// compact text and a function's instruction list as the writer would write
// it. PASS68_DUMP in the environment, a comma-separated list of `trees` and
// `code`, has them written on standard error while a file is compiled;
// they never change the outputs (a broken instruction met before the
// peephole pass may add its "DIAG - " line to the console). The tests
// print trees and code with the same functions.
#pragma once
#include <cstdio>
#include <string>

#include "codegen/instructions.h"
#include "expressions/statements.h"

enum DumpFlag : int {
    DUMP_TREES = 1,  // the trees of each function as code generation gets them
    DUMP_CODE = 2,   // each function's instructions before and after the peephole pass
};

// The flags of PASS68_DUMP, read once.
int dump_flags();
inline bool dumping(DumpFlag flag) { return (dump_flags() & flag) != 0; }
// The flags of a PASS68_DUMP text (unknown words are ignored).
int parse_dump_flags(const char* text);

// The short name of an expression kind ("add", "long", "postinc"), or null.
const char* expr_kind_name(int kind);
// The kind of a short name, or -1.
int expr_kind_named(const std::string& name);

// A tree as nested calls, operands in order: add(d3,shl(long(frame(-8)),2)).
// Constants are numbers, registers d0-d7 and a0-a7, the address leaves
// frame(N), label(N) and name(TEXT); the step of a post-increment is a
// number; an empty slot is nil.
std::string tree_text(const ExprNode* node);
// Every tree of a statement list, one statement a line, nested statements
// indented under theirs.
void dump_statements(FILE* out, const Statement* list);
// The instructions from `first` on, as the assembly writer writes them.
void dump_instructions(FILE* out, const Instruction* first);
// A heading line of the dump: "-- WHAT" or "-- WHAT NAME".
void dump_heading(FILE* out, const char* what, const char* name = nullptr);
