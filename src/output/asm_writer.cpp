// Assembly writer: every line of the .s file except its first and last
// lines and the global declarations. Instruction lines come from the flush
// of the instruction list; data lines are packed onto one open line.
#include "output/asm_writer.h"
#include <cstdio>
#include <cstring>
#include "driver/driver.h"
#include "driver/pools.h"

int output_mode;
int dc_kind;
int line_width;
StringLiteral* pending_strings;
int next_label = 1;

void print_instruction(int opcode, int size, const AddrMode* first, const AddrMode* second) {
    if (opcode == OP_DC) {
        if (size == SZ_BYTE) fputs("\tdc.b", assembly_file);
        else if (size == SZ_WORD) fputs("\tdc.w", assembly_file);
        else if (size == SZ_LONG) fputs("\tdc.l", assembly_file);
    } else {
        print_opcode(opcode);
        print_size(size);
    }
    if (first) {
        fputs("\t", assembly_file);
        print_operand(first);
        if (second) {
            fputs(",", assembly_file);
            print_operand(second);
        }
    }
    fputs("\n", assembly_file);
}

void print_opcode(int opcode) {
    for (const MnemonicRow* row = mnemonic_table; row->text; row++) {
        if (row->opcode == opcode) {
            fprintf(assembly_file, "\t%s", row->text);
            return;
        }
    }
    printf("DIAG - illegal opcode.\n");
}

void print_size(int size) {
    switch (size) {
    case SZ_NONE: break;
    case SZ_BYTE: fputs(".b", assembly_file); break;
    case SZ_WORD: fputs(".w", assembly_file); break;
    case SZ_LONG: fputs(".l", assembly_file); break;
    default: printf("DIAG - illegal length field.\n"); break;
    }
}

void print_operand(const AddrMode* op) {
    FILE* out = assembly_file;
    switch (op->kind) {
    case AM_DREG: fprintf(out, "d%d", op->reg); break;
    case AM_AREG: fprintf(out, "a%d", op->reg); break;
    case AM_IND: fprintf(out, "(a%d)", op->reg); break;
    case AM_POSTINC: fprintf(out, "(a%d)+", op->reg); break;
    case AM_PREDEC: fprintf(out, "-(a%d)", op->reg); break;
    case AM_DISP:
        print_constant(op->expr);
        fprintf(out, "(a%d)", op->reg);
        break;
    case AM_INDEX_D:
        print_constant(op->expr);
        fprintf(out, "(a%d,d%d.l)", op->reg, op->index_reg);
        break;
    case AM_PCREL:
        print_constant(op->expr);
        fprintf(out, "(d%d,pc)", op->reg);
        break;
    case AM_ABS: print_constant(op->expr); break;
    case AM_IMM:
        fputs("#", out);
        print_constant(op->expr);
        break;
    case AM_MASK: print_register_mask(static_cast<int>(op->mask)); break;
    case AM_INDEX_A:
        print_constant(op->expr);
        fprintf(out, "(a%d,a%d.l)", op->reg, op->index_reg);
        break;
    default: printf("DIAG - illegal address mode.\n"); break;
    }
}

// No parentheses and no spaces: a negative right operand of a sum is
// written as "+-n", which the assembler reads as intended.
void print_constant(const ExprNode* node) {
    FILE* out = assembly_file;
    // A missing node is reported like a node of unknown kind rather than
    // followed: the writer must finish the line whatever it is handed.
    switch (node ? node->kind : -1) {
    case EX_CONSTANT:
    case EX_FRAME_ADDRESS: fprintf(out, "%d", node_value(node)); break;
    case EX_LABEL_ADDRESS: fprintf(out, "%s_L%d", module_name.c_str(), node_value(node)); break;
    case EX_NAME_ADDRESS: fprintf(out, "%s", node->name ? node->name : ""); break;
    case EX_ADD:
        print_constant(node->left);
        fputs("+", out);
        print_constant(node->right);
        break;
    case EX_SUB:
        print_constant(node->left);
        fputs("-", out);
        print_constant(node->right);
        break;
    case EX_NEG:
        fputs("-", out);
        print_constant(node->left);
        break;
    default: printf("DIAG - illegal constant node.\n"); break;
    }
}

void print_register_mask(int mask) {
    fprintf(assembly_file, "#$%04x", mask & 0xffff);
}

void write_named_label(const char* name) {
    fprintf(assembly_file, "\tEVEN\n%s:\n", name);
}

void write_numbered_label(int label) {
    fprintf(assembly_file, "\tEVEN\n%s_L%d:\n", module_name.c_str(), label);
}

// Each data operation continues the open line while its width estimate
// allows, else closes it and opens a new line of its own kind.
static void open_line(int kind, int width) {
    end_data_line();
    dc_kind = kind;
    line_width = width;
}

void emit_byte(int32_t value) {
    unsigned byte = static_cast<uint32_t>(value) & 0xffu;
    if (dc_kind == 1 && line_width <= 59) {
        fprintf(assembly_file, ",%u", byte);
        line_width += 4;
    } else {
        open_line(1, 19);
        fprintf(assembly_file, "\tdc.b\t%u", byte);
    }
}

void emit_word(int32_t value) {
    unsigned word = static_cast<uint32_t>(value) & 0xffffu;
    if (dc_kind == 2 && line_width <= 57) {
        fprintf(assembly_file, ",%u", word);
        line_width += 6;
    } else {
        open_line(2, 21);
        fprintf(assembly_file, "\tdc.w\t%u", word);
    }
}

void emit_long(int32_t value) {
    if (dc_kind == 3 && line_width <= 55) {
        fprintf(assembly_file, ",%d", value);
        line_width += 10;
    } else {
        open_line(3, 25);
        fprintf(assembly_file, "\tdc.l\t%d", value);
    }
}

void emit_label_address(int label) {
    if (dc_kind == 3 && line_width <= 57) {
        fprintf(assembly_file, ",%s_L%d", module_name.c_str(), label);
        line_width += 6;
    } else {
        open_line(3, 22);
        fprintf(assembly_file, "\tdc.l\t%s_L%d", module_name.c_str(), label);
    }
}

// The address of a symbol plus or minus an offset; the sign is written
// even for 0. A static symbol is known by its internal label.
void emit_address(const Symbol* symbol, int32_t offset) {
    const char* name = symbol->name ? symbol->name : "";
    int length = static_cast<int>(strlen(name));
    if (dc_kind == 3 && line_width < 55 - length) {
        fputs(",", assembly_file);
        line_width += 11 + length;
    } else {
        open_line(3, 26 + length);
        fputs("\tdc.l\t", assembly_file);
    }
    char sign = offset < 0 ? '-' : '+';
    long long magnitude = offset < 0 ? -static_cast<long long>(offset) : offset;
    if (symbol->storage_class == SC_STATIC)
        fprintf(assembly_file, "%s_L%d%c%lld", module_name.c_str(), symbol->value, sign, magnitude);
    else
        fprintf(assembly_file, "%s%c%lld", name, sign, magnitude);
}

void emit_space(int32_t count) {
    end_data_line();
    fprintf(assembly_file, "\tds.b\t%d\n", count);
}

void end_data_line() {
    if (line_width > 0) {
        fputs("\n", assembly_file);
        line_width = 0;
        dc_kind = 0;
    }
}

void enter_code() {
    if (output_mode != MODE_CODE) {
        end_data_line();
        fputs("\n", assembly_file);
        output_mode = MODE_CODE;
    }
}

void enter_data() {
    if (output_mode != MODE_DATA) {
        end_data_line();
        fputs("\tEVEN\n", assembly_file);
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
