// Assembly writer: every line of the .s file except its first and last
// lines and the global declarations. Instruction lines come from the flush
// of the instruction list; data lines are packed onto one open line.
#include "output/asm_writer.h"
#include <cstdio>
#include <cstring>
#include "driver/driver.h"
#include "driver/pools.h"
#include "output/text_out.h"

int output_mode;
int dc_kind;
int line_width;
StringLiteral* pending_strings;
int next_label = 1;

namespace {

// The mnemonic of every opcode, found by the table's own search order
// once (the first row of an opcode wins); null for an opcode without one.
struct MnemonicIndex {
    const char* text[OP_DC + 1];
    unsigned char length[OP_DC + 1];
};

const MnemonicIndex& mnemonics() {
    static const MnemonicIndex index = [] {
        MnemonicIndex built{};
        for (const MnemonicRow* row = mnemonic_table; row->text; row++) {
            if (row->opcode < 0 || row->opcode > OP_DC || built.text[row->opcode]) continue;
            built.text[row->opcode] = row->text;
            built.length[row->opcode] = static_cast<unsigned char>(strlen(row->text));
        }
        return built;
    }();
    return index;
}

void stage_opcode(int opcode) {
    const MnemonicIndex& index = mnemonics();
    if (opcode < 0 || opcode > OP_DC || !index.text[opcode]) {
        printf("DIAG - illegal opcode.\n");
        return;
    }
    text_char('\t');
    text_bytes(index.text[opcode], index.length[opcode]);
}

void stage_size(int size) {
    switch (size) {
    case SZ_NONE: break;
    case SZ_BYTE: text_bytes(".b", 2); break;
    case SZ_WORD: text_bytes(".w", 2); break;
    case SZ_LONG: text_bytes(".l", 2); break;
    default: printf("DIAG - illegal length field.\n"); break;
    }
}

// A register named by its letter and number, "d3" or "a6".
void stage_register(char letter, int number) {
    text_char(letter);
    if (number >= 0 && number <= 9) text_char(static_cast<char>('0' + number));
    else text_decimal(number);
}

void stage_module_label(int label) {
    text_bytes(module_name.data(), module_name.size());
    text_bytes("_L", 2);
    text_decimal(label);
}

// No parentheses and no spaces: a negative right operand of a sum is
// written as "+-n", which the assembler reads as intended.
void stage_constant(const ExprNode* node) {
    // A missing node is reported like a node of unknown kind rather than
    // followed: the writer must finish the line whatever it is handed.
    switch (node ? node->kind : -1) {
    case EX_CONSTANT:
    case EX_FRAME_ADDRESS: text_decimal(node_value(node)); break;
    case EX_LABEL_ADDRESS: stage_module_label(node_value(node)); break;
    case EX_NAME_ADDRESS: text_string(node->name ? node->name : ""); break;
    case EX_ADD:
        stage_constant(node->left);
        text_char('+');
        stage_constant(node->right);
        break;
    case EX_SUB:
        stage_constant(node->left);
        text_char('-');
        stage_constant(node->right);
        break;
    case EX_NEG:
        text_char('-');
        stage_constant(node->left);
        break;
    default: printf("DIAG - illegal constant node.\n"); break;
    }
}

void stage_register_mask(int mask) {
    text_bytes("#$", 2);
    text_hex(static_cast<uint32_t>(mask & 0xffff), 4);
}

void stage_operand(const AddrMode* op) {
    switch (op->kind) {
    case AM_DREG: stage_register('d', op->reg); break;
    case AM_AREG: stage_register('a', op->reg); break;
    case AM_IND:
        text_char('(');
        stage_register('a', op->reg);
        text_char(')');
        break;
    case AM_POSTINC:
        text_char('(');
        stage_register('a', op->reg);
        text_bytes(")+", 2);
        break;
    case AM_PREDEC:
        text_bytes("-(", 2);
        stage_register('a', op->reg);
        text_char(')');
        break;
    case AM_DISP:
        stage_constant(op->expr);
        text_char('(');
        stage_register('a', op->reg);
        text_char(')');
        break;
    case AM_INDEX_D:
    case AM_INDEX_A:
        stage_constant(op->expr);
        text_char('(');
        stage_register('a', op->reg);
        text_char(',');
        stage_register(op->kind == AM_INDEX_D ? 'd' : 'a', op->index_reg);
        text_bytes(".l)", 3);
        break;
    case AM_PCREL:
        stage_constant(op->expr);
        text_char('(');
        stage_register('d', op->reg);
        text_bytes(",pc)", 4);
        break;
    case AM_ABS: stage_constant(op->expr); break;
    case AM_IMM:
        text_char('#');
        stage_constant(op->expr);
        break;
    case AM_MASK: stage_register_mask(static_cast<int>(op->mask)); break;
    default: printf("DIAG - illegal address mode.\n"); break;
    }
}

}  // namespace

void print_instruction(int opcode, int size, const AddrMode* first, const AddrMode* second) {
    text_begin(assembly_file);
    if (opcode == OP_DC) {
        if (size == SZ_BYTE) text_bytes("\tdc.b", 5);
        else if (size == SZ_WORD) text_bytes("\tdc.w", 5);
        else if (size == SZ_LONG) text_bytes("\tdc.l", 5);
    } else {
        stage_opcode(opcode);
        stage_size(size);
    }
    if (first) {
        text_char('\t');
        stage_operand(first);
        if (second) {
            text_char(',');
            stage_operand(second);
        }
    }
    text_char('\n');
    text_end();
}

void print_opcode(int opcode) {
    text_begin(assembly_file);
    stage_opcode(opcode);
    text_end();
}

void print_size(int size) {
    text_begin(assembly_file);
    stage_size(size);
    text_end();
}

void print_operand(const AddrMode* op) {
    text_begin(assembly_file);
    stage_operand(op);
    text_end();
}

void print_constant(const ExprNode* node) {
    text_begin(assembly_file);
    stage_constant(node);
    text_end();
}

void print_register_mask(int mask) {
    text_begin(assembly_file);
    stage_register_mask(mask);
    text_end();
}

void write_named_label(const char* name) {
    text_begin(assembly_file);
    text_bytes("\tEVEN\n", 6);
    text_string(name);
    text_bytes(":\n", 2);
    text_end();
}

void write_numbered_label(int label) {
    text_begin(assembly_file);
    text_bytes("\tEVEN\n", 6);
    stage_module_label(label);
    text_bytes(":\n", 2);
    text_end();
}

// Closes the open data line, if any, within the current staged call.
static void stage_end_data_line() {
    if (line_width > 0) {
        text_char('\n');
        line_width = 0;
        dc_kind = 0;
    }
}

// Each data operation continues the open line while its width estimate
// allows, else closes it and opens a new line of its own kind.
static void open_line(int kind, int width) {
    stage_end_data_line();
    dc_kind = kind;
    line_width = width;
}

void emit_byte(int32_t value) {
    unsigned byte = static_cast<uint32_t>(value) & 0xffu;
    text_begin(assembly_file);
    if (dc_kind == 1 && line_width <= 59) {
        text_char(',');
        line_width += 4;
    } else {
        open_line(1, 19);
        text_bytes("\tdc.b\t", 6);
    }
    text_unsigned(byte);
    text_end();
}

void emit_word(int32_t value) {
    unsigned word = static_cast<uint32_t>(value) & 0xffffu;
    text_begin(assembly_file);
    if (dc_kind == 2 && line_width <= 57) {
        text_char(',');
        line_width += 6;
    } else {
        open_line(2, 21);
        text_bytes("\tdc.w\t", 6);
    }
    text_unsigned(word);
    text_end();
}

void emit_long(int32_t value) {
    text_begin(assembly_file);
    if (dc_kind == 3 && line_width <= 55) {
        text_char(',');
        line_width += 10;
    } else {
        open_line(3, 25);
        text_bytes("\tdc.l\t", 6);
    }
    text_decimal(value);
    text_end();
}

void emit_label_address(int label) {
    text_begin(assembly_file);
    if (dc_kind == 3 && line_width <= 57) {
        text_char(',');
        line_width += 6;
    } else {
        open_line(3, 22);
        text_bytes("\tdc.l\t", 6);
    }
    stage_module_label(label);
    text_end();
}

// The address of a symbol plus or minus an offset; the sign is written
// even for 0. A static symbol is known by its internal label.
void emit_address(const Symbol* symbol, int32_t offset) {
    const char* name = symbol->name ? symbol->name : "";
    int length = static_cast<int>(strlen(name));
    text_begin(assembly_file);
    if (dc_kind == 3 && line_width < 55 - length) {
        text_char(',');
        line_width += 11 + length;
    } else {
        open_line(3, 26 + length);
        text_bytes("\tdc.l\t", 6);
    }
    if (symbol->storage_class == SC_STATIC) stage_module_label(symbol->value);
    else text_bytes(name, static_cast<size_t>(length));
    text_char(offset < 0 ? '-' : '+');
    text_long_unsigned(offset < 0 ? 0ull - static_cast<long long>(offset)
                                  : static_cast<unsigned long long>(offset));
    text_end();
}

void emit_space(int32_t count) {
    text_begin(assembly_file);
    stage_end_data_line();
    text_bytes("\tds.b\t", 6);
    text_decimal(count);
    text_char('\n');
    text_end();
}

void end_data_line() {
    text_begin(assembly_file);
    stage_end_data_line();
    text_end();
}

void enter_code() {
    if (output_mode != MODE_CODE) {
        text_begin(assembly_file);
        stage_end_data_line();
        text_char('\n');
        text_end();
        output_mode = MODE_CODE;
    }
}

void enter_data() {
    if (output_mode != MODE_DATA) {
        text_begin(assembly_file);
        stage_end_data_line();
        text_bytes("\tEVEN\n", 6);
        text_end();
        output_mode = MODE_DATA;
    }
}

// The record lives in the global pool so that a literal met inside a
// function outlives the release of the local pool.
int add_string_literal(const char* text) {
    global_pool_active++;
    StringLiteral* literal = pool_new<StringLiteral>();
    literal->label = next_label++;
    size_t length = text ? strlen(text) : 0;
    char* copy = static_cast<char*>(pool_alloc(static_cast<int>(length + 1)));
    if (length) memcpy(copy, text, length);
    literal->text = copy;
    literal->next = pending_strings;
    pending_strings = literal;
    global_pool_active--;
    return literal->label;
}

void write_string_literals() {
    while (pending_strings) {
        StringLiteral* literal = pending_strings;
        enter_code();
        end_data_line();
        write_numbered_label(literal->label);
        for (const char* p = literal->text; *p; p++) emit_byte(static_cast<signed char>(*p));
        emit_byte(0);
        pending_strings = literal->next;
    }
    end_data_line();
}
