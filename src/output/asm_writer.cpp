#include "output/asm_writer.h"

int output_mode;
int dc_kind;
int line_width;
StringLiteral* pending_strings;
int next_label = 1;
void print_instruction(int opcode, int size, const AddrMode* first, const AddrMode* second) {}
void print_opcode(int opcode) {}
void print_size(int size) {}
void print_operand(const AddrMode* op) {}
void print_constant(const ExprNode* node) {}
void print_register_mask(int mask) {}
void write_named_label(const char* name) {}
void write_numbered_label(int label) {}
void emit_byte(int32_t value) {}
void emit_word(int32_t value) {}
void emit_long(int32_t value) {}
void emit_address(const Symbol* symbol, int32_t offset) {}
void emit_label_address(int label) {}
void emit_space(int32_t count) {}
void end_data_line() {}
void enter_code() {}
void enter_data() {}
int add_string_literal(const char* text) { return {}; }
void write_string_literals() {}
