// Assembly writer: instruction lines, packed data lines, labels, the code
// and data separators, and the string literals at the end of each file.
#pragma once
#include <cstdint>
#include "codegen/instructions.h"
#include "declarations/symbols.h"

enum OutputMode : int { MODE_NONE = 0, MODE_CODE = 1, MODE_DATA = 2 };

// A string literal waiting to be written. Its text (zero-terminated)
// follows the record in the same piece of pool memory: the literals of a
// large file all wait to its end.
struct StringLiteral {
    StringLiteral* next;   // the older literal
    int32_t label;
};

inline const char* literal_text(const StringLiteral* literal) {
    return reinterpret_cast<const char*>(literal + 1);
}

extern int output_mode;
extern int dc_kind;
extern int line_width;
extern StringLiteral* pending_strings;
extern int next_label;     // starts at 1; never reset during a run

// No data line open, no literal waiting. `whole_run` also puts the label
// counter back to 1 and the output mode to MODE_NONE; between source files
// both go on.
void reset_asm_writer(bool whole_run);

void print_instruction(int opcode, int size, const AddrMode* first, const AddrMode* second);
// Every entry from `first` on: a label entry by write_numbered_label, any
// other by print_instruction. The one loop over a list that writes it, for
// the flush and for the debugging dump alike.
void write_instructions(const Instruction* first);
void print_opcode(int opcode);
void print_size(int size);
void print_operand(const AddrMode* op);
void print_constant(const ExprNode* node);
void print_register_mask(int mask);
void write_named_label(const char* name);
void write_numbered_label(int label);
void emit_byte(int32_t value);
void emit_word(int32_t value);
void emit_long(int32_t value);
void emit_address(const Symbol* symbol, int32_t offset);
void emit_label_address(int label);
void emit_space(int32_t count);
void end_data_line();
void enter_code();
void enter_data();
int add_string_literal(const char* text);
void write_string_literals();
