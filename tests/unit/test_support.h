// The one vocabulary of the unit tests: the reset of every case, a source
// text fed to the reader as the driver feeds a file, the text written to a
// stream, the assembly file or the console, the instruction list as text,
// and the builders of expression trees and statement lists.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "codegen/dump.h"
#include "codegen/instructions.h"
#include "driver/compiler_state.h"
#include "driver/driver.h"
#include "driver/pools.h"
#include "expressions/expr_tree.h"
#include "expressions/statements.h"
#include "output/asm_writer.h"
#include "source/reader.h"
#include "source/tokenizer.h"

namespace support {

// The start and the end of every case: the whole compiler state as at
// program start (the files of an earlier case closed), the module named
// `module`.
inline void reset_all(const char* module = "t") {
    reset_compiler_state(RESET_EVERYTHING);
    module_name = module;
}

// reset_all, with the listing and the assembly file in temporary files.
inline void reset_with_outputs(const char* module = "t") {
    reset_all(module);
    listing_file = tmpfile();
    assembly_file = tmpfile();
}

// Everything written to `f` so far.
inline std::string read_back(FILE* f) {
    fflush(f);
    rewind(f);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    return text;
}

// Everything `fn` writes to the assembly file.
template <class F>
std::string assembly_of(F fn) {
    FILE* saved = assembly_file;
    FILE* f = tmpfile();
    assembly_file = f;
    fn();
    std::string text = read_back(f);
    fclose(f);
    assembly_file = saved;
    return text;
}

// What `fn` writes to standard output; through `asm_text`, when given, also
// what it writes to the assembly file.
template <class F>
std::string console_of(F fn, std::string* asm_text = nullptr) {
    fflush(stdout);
    FILE* capture = tmpfile();
    int saved_fd = dup(1);
    dup2(fileno(capture), 1);
    if (asm_text) *asm_text = assembly_of(fn);
    else fn();
    fflush(stdout);
    dup2(saved_fd, 1);
    close(saved_fd);
    std::string text = read_back(capture);
    fclose(capture);
    return text;
}

// An operand as the writer writes it; "(none)" for a missing one.
inline std::string operand_text(const AddrMode* op) {
    if (!op) return "(none)";
    return assembly_of([op] { print_operand(op); });
}

// The instruction list as the compiler's dump writes it (the assembly
// writer's lines), each label line without the EVEN line before it.
inline std::string code_text() {
    FILE* f = tmpfile();
    dump_instructions(f, instruction_list.head);
    std::string text = read_back(f);
    fclose(f);
    const std::string even = "\tEVEN\n";
    for (size_t at; (at = text.find(even)) != std::string::npos;) text.erase(at, even.size());
    return text;
}

// code_text, and the list emptied.
inline std::string take_code() {
    std::string text = code_text();
    reset_instruction_list();
    return text;
}

// Makes `text` the source and reads its first character and token.
inline void open_source_text(const std::string& text) {
    if (source_file) fclose(source_file);
    source_file = tmpfile();
    fwrite(text.data(), 1, text.size(), source_file);
    rewind(source_file);
    reset_reader();
    next_char();
    next_token();
}

// The error codes of a listing, in listing order.
inline std::vector<int> error_codes(const std::string& listing) {
    std::vector<int> codes;
    const std::string mark = " *** error ";
    for (size_t at = listing.find(mark); at != std::string::npos; at = listing.find(mark, at + 1))
        codes.push_back(atoi(listing.c_str() + at + mark.size()));
    return codes;
}

// Reads the rest of the source, so that every line is listed, and returns
// the error codes of the listing.
inline std::vector<int> listed_errors() {
    while (current_token != TK_EOF) next_token();
    return error_codes(read_back(listing_file));
}

// Trees. Leaves: constants, frame, name and label addresses, registers.
inline ExprNode* C(int32_t v) { return new_value_node(EX_CONSTANT, v); }
inline ExprNode* FA(int32_t offset) { return new_value_node(EX_FRAME_ADDRESS, offset); }
inline ExprNode* NA(const char* name) { return new_name_node(name); }
inline ExprNode* LA(int32_t label) { return new_value_node(EX_LABEL_ADDRESS, label); }
inline ExprNode* REG(int32_t n) { return new_value_node(EX_REGISTER, n); }
inline ExprNode* N(int kind, ExprNode* l = nullptr, ExprNode* r = nullptr) {
    return new_expr_node(kind, l, r);
}
// Loads: a byte, word or long at an address.
inline ExprNode* LB(ExprNode* a) { return N(EX_LOAD_BYTE, a); }
inline ExprNode* LW(ExprNode* a) { return N(EX_LOAD_WORD, a); }
inline ExprNode* LL(ExprNode* a) { return N(EX_LOAD_LONG, a); }
// Globals by type: char, short, long.
inline ExprNode* GB(const char* name) { return LB(NA(name)); }
inline ExprNode* GW(const char* name) { return LW(NA(name)); }
inline ExprNode* GL(const char* name) { return LL(NA(name)); }
// Locals: loaded by `load` (EX_LOAD_...) from a frame offset; a long one;
// what a long pointer at `offset` points to.
inline ExprNode* local(int load, int32_t offset) { return N(load, FA(offset)); }
inline ExprNode* var(int32_t offset) { return LL(FA(offset)); }
inline ExprNode* through(int load, int32_t offset) { return N(load, var(offset)); }
inline ExprNode* deref(int32_t offset) { return through(EX_LOAD_LONG, offset); }
inline ExprNode* assign(ExprNode* target, ExprNode* value) { return N(EX_ASSIGN, target, value); }
inline ExprNode* postfix(int kind, ExprNode* target, int step) {
    ExprNode* n = N(kind, target);
    n->step = step;
    return n;
}
// A call with its arguments in source order; the tree holds them last first.
inline ExprNode* call(ExprNode* function, std::initializer_list<ExprNode*> args = {}) {
    ExprNode* chain = nullptr;
    for (ExprNode* a : args) chain = N(EX_SEQUENCE, a, chain);
    return N(EX_CALL, function, chain);
}
inline ExprNode* call(const char* name, std::initializer_list<ExprNode*> args = {}) {
    return call(NA(name), args);
}

// Statements.
inline Statement* st(int kind, ExprNode* expr = nullptr, Statement* body = nullptr) {
    Statement* s = pool_new<Statement>();
    s->kind = static_cast<StatementKind>(kind);
    s->expr = expr;
    s->body = body;
    return s;
}
inline Statement* ex(ExprNode* expr) { return st(ST_EXPRESSION, expr); }
inline Statement* list(std::initializer_list<Statement*> items) {
    Statement* head = nullptr;
    Statement* tail = nullptr;
    for (Statement* s : items) {
        if (tail) tail->next = s;
        else head = s;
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

}  // namespace support
