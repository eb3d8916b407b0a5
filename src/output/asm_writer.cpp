// Assembly writer: every line of the .s file except its first and last
// lines and the global declarations. Instruction lines come from the flush
// of the instruction list; data lines are packed onto one open line.
#include "output/asm_writer.h"
#include <cstdio>
#include <cstring>
#include "driver/driver.h"
#include "driver/pools.h"
#include "output/symbol_names.h"
#include "output/text_out.h"

int output_mode;
int dc_kind;
int line_width;
StringLiteral* pending_strings;
int next_label = 1;

void reset_asm_writer(bool whole_run) {
    dc_kind = 0;
    line_width = 0;
    pending_strings = nullptr;
    if (whole_run) {
        output_mode = MODE_NONE;
        next_label = 1;
    }
}

namespace {

// Room for the fixed parts of one instruction line: tab, mnemonic, size,
// two operands with their registers, plain constants and internal labels
// of a short module name, newline. A part of unknown length (a name, the
// label of a long module name, a constant expression) is written through
// the staging functions, and the room is taken anew after it.
constexpr size_t LINE_ROOM = 160;

// The mnemonic of every opcode with its leading tab, found by the table's
// own search order once (the first row of an opcode wins), kept in a
// padded slot so that it is copied in one piece; length 0 for an opcode
// without one, or whose text does not fit the slot.
constexpr size_t MNEMONIC_SLOT = 8;
struct MnemonicIndex {
    char text[OP_DC + 1][MNEMONIC_SLOT];
    unsigned char length[OP_DC + 1];
    const char* long_text[OP_DC + 1];
};

MnemonicIndex build_mnemonic_index() {
    MnemonicIndex built{};
    for (const MnemonicRow* row = mnemonic_table; row->text; row++) {
        int opcode = row->opcode;
        if (opcode < 0 || opcode > OP_DC || built.length[opcode] || built.long_text[opcode]) continue;
        size_t length = strlen(row->text);
        if (length + 1 <= MNEMONIC_SLOT) {
            built.text[opcode][0] = '\t';
            memcpy(built.text[opcode] + 1, row->text, length);
            built.length[opcode] = static_cast<unsigned char>(length + 1);
        } else {
            built.long_text[opcode] = row->text;
        }
    }
    return built;
}

const MnemonicIndex mnemonic_index = build_mnemonic_index();

// A register named by its letter and number, "d3" or "a6".
inline char* put_register(char* at, char letter, unsigned number) {
    *at++ = letter;
    if (number < 10) {
        *at++ = static_cast<char>('0' + number);
        return at;
    }
    return put_unsigned(at, number);
}

// The module name as the prefix of internal labels (module_label_prefix:
// a label is an assembler symbol whatever the file is called), made once
// per module.
const std::string& label_prefix() {
    static std::string named;
    static std::string prefix;
    if (named != module_name) {
        named = module_name;
        prefix = module_label_prefix(named);
    }
    return prefix;
}

void stage_module_label(int label) {
    const std::string& prefix = label_prefix();
    text_bytes(prefix.data(), prefix.size());
    char* at = text_reserve(16);
    *at++ = '_';
    *at++ = 'L';
    text_commit(put_decimal(at, label));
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
    case EX_NAME_ADDRESS: text_symbol_name(node->name ? node->name : ""); break;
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

// A constant at `at`: a plain number in place, anything else through the
// staging functions, after which LINE_ROOM bytes are taken anew.
// An internal label in place when the module name is short enough to
// leave room for the rest of the line ("%s_L%d").
constexpr size_t SHORT_MODULE_NAME = 32;

// "%s_L%d" at `at`, for a module name of at most SHORT_MODULE_NAME.
inline char* put_short_module_label(char* at, int label) {
    const std::string& prefix = label_prefix();
    memcpy(at, prefix.data(), prefix.size());
    at += prefix.size();
    *at++ = '_';
    *at++ = 'L';
    return put_decimal(at, label);
}

char* put_constant(char* at, const ExprNode* node) {
    if (node && (node->kind == EX_CONSTANT || node->kind == EX_FRAME_ADDRESS))
        return put_decimal(at, node_value(node));
    if (node && node->kind == EX_LABEL_ADDRESS && label_prefix().size() <= SHORT_MODULE_NAME)
        return put_short_module_label(at, node_value(node));
    text_commit(at);
    stage_constant(node);
    return text_reserve(LINE_ROOM);
}

inline char* put_text(char* at, const char* text, size_t length) {
    memcpy(at, text, length);
    return at + length;
}

char* put_register_mask(char* at, int mask) {
    static const char hex[] = "0123456789abcdef";
    unsigned bits = static_cast<unsigned>(mask) & 0xffff;
    *at++ = '#';
    *at++ = '$';
    for (int shift = 12; shift >= 0; shift -= 4) *at++ = hex[(bits >> shift) & 15];
    return at;
}

// "(an)" and the like: `before`, the address register, `after`.
inline char* put_indirect(char* at, const char* before, size_t before_length, unsigned reg,
                          const char* after, size_t after_length) {
    at = put_text(at, before, before_length);
    at = put_register(at, 'a', reg);
    return put_text(at, after, after_length);
}

char* put_operand(char* at, const AddrMode* op) {
    switch (op->kind) {
    case AM_DREG: return put_register(at, 'd', op->reg);
    case AM_AREG: return put_register(at, 'a', op->reg);
    case AM_IND: return put_indirect(at, "(", 1, op->reg, ")", 1);
    case AM_POSTINC: return put_indirect(at, "(", 1, op->reg, ")+", 2);
    case AM_PREDEC: return put_indirect(at, "-(", 2, op->reg, ")", 1);
    case AM_DISP:
        at = put_constant(at, op->expr);
        return put_indirect(at, "(", 1, op->reg, ")", 1);
    case AM_INDEX_D:
    case AM_INDEX_A:
        at = put_constant(at, op->expr);
        at = put_indirect(at, "(", 1, op->reg, ",", 1);
        at = put_register(at, op->kind == AM_INDEX_D ? 'd' : 'a', op->index_reg);
        return put_text(at, ".l)", 3);
    case AM_PCREL:
        at = put_constant(at, op->expr);
        *at++ = '(';
        at = put_register(at, 'd', op->reg);
        return put_text(at, ",pc)", 4);
    case AM_ABS: return put_constant(at, op->expr);
    case AM_IMM:
        *at++ = '#';
        return put_constant(at, op->expr);
    case AM_MASK: return put_register_mask(at, static_cast<int>(op->mask));
    default: printf("DIAG - illegal address mode.\n"); return at;
    }
}

char* put_opcode(char* at, int opcode) {
    if (opcode >= 0 && opcode <= OP_DC) {
        if (unsigned length = mnemonic_index.length[opcode]) {
            memcpy(at, mnemonic_index.text[opcode], MNEMONIC_SLOT);
            return at + length;
        }
        if (const char* text = mnemonic_index.long_text[opcode]) {
            *at++ = '\t';
            text_commit(at);
            text_string(text);
            return text_reserve(LINE_ROOM);
        }
    }
    printf("DIAG - illegal opcode.\n");
    return at;
}

char* put_size(char* at, int size) {
    switch (size) {
    case SZ_NONE: return at;
    case SZ_BYTE: return put_text(at, ".b", 2);
    case SZ_WORD: return put_text(at, ".w", 2);
    case SZ_LONG: return put_text(at, ".l", 2);
    default: printf("DIAG - illegal length field.\n"); return at;
    }
}

}  // namespace

void print_instruction(int opcode, int size, const AddrMode* first, const AddrMode* second) {
    text_begin(assembly_file);
    char* at = text_reserve(LINE_ROOM);
    if (opcode == OP_DC) {
        if (size == SZ_BYTE) at = put_text(at, "\tdc.b", 5);
        else if (size == SZ_WORD) at = put_text(at, "\tdc.w", 5);
        else if (size == SZ_LONG) at = put_text(at, "\tdc.l", 5);
    } else {
        at = put_opcode(at, opcode);
        at = put_size(at, size);
    }
    if (first) {
        *at++ = '\t';
        at = put_operand(at, first);
        if (second) {
            *at++ = ',';
            at = put_operand(at, second);
        }
    }
    *at++ = '\n';
    text_commit(at);
    text_end();
}

void write_instructions(const Instruction* first) {
    for (const Instruction* entry = first; entry; entry = entry->next) {
        if (entry->opcode == OP_LABEL) write_numbered_label(static_cast<int>(entry->label));
        else print_instruction(entry->opcode, entry->size, entry->src, entry->dst);
    }
}

void print_opcode(int opcode) {
    text_begin(assembly_file);
    text_commit(put_opcode(text_reserve(LINE_ROOM), opcode));
    text_end();
}

void print_size(int size) {
    text_begin(assembly_file);
    text_commit(put_size(text_reserve(LINE_ROOM), size));
    text_end();
}

void print_operand(const AddrMode* op) {
    text_begin(assembly_file);
    text_commit(put_operand(text_reserve(LINE_ROOM), op));
    text_end();
}

void print_constant(const ExprNode* node) {
    text_begin(assembly_file);
    stage_constant(node);
    text_end();
}

void print_register_mask(int mask) {
    text_begin(assembly_file);
    text_commit(put_register_mask(text_reserve(LINE_ROOM), mask));
    text_end();
}

void write_named_label(const char* name) {
    text_begin(assembly_file);
    text_bytes("\tEVEN\n", 6);
    text_symbol_name(name);
    text_bytes(":\n", 2);
    text_end();
}

void write_numbered_label(int label) {
    text_begin(assembly_file);
    if (label_prefix().size() <= SHORT_MODULE_NAME) {
        char* at = text_reserve(LINE_ROOM);
        memcpy(at, "\tEVEN\n", 6);
        at = put_short_module_label(at + 6, label);
        *at++ = ':';
        *at++ = '\n';
        text_commit(at);
    } else {
        text_bytes("\tEVEN\n", 6);
        stage_module_label(label);
        text_bytes(":\n", 2);
    }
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

namespace {

// The packing of data lines. Each operation that writes a value continues
// the open line when it is of the row's kind and its width estimate is at
// most the row's limit; else it closes the line and opens a new one of its
// own. A row with `name_counts` set subtracts the length of the symbol's
// name from the limit and adds it to both widths.
enum DataLine : int { DL_BYTE, DL_WORD, DL_LONG, DL_LABEL_ADDRESS, DL_ADDRESS };

struct DataLineRow {
    int kind;              // dc_kind of the line: 1 dc.b, 2 dc.w, 3 dc.l
    int limit;             // continue while line_width is at most this
    int step;              // width added by a continued value
    int opening;           // width of a new line
    bool name_counts;
};

constexpr DataLineRow DATA_LINES[] = {
    {1, 59, 4, 19, false},   // DL_BYTE
    {2, 57, 6, 21, false},   // DL_WORD
    {3, 55, 10, 25, false},  // DL_LONG
    {3, 57, 6, 22, false},   // DL_LABEL_ADDRESS
    {3, 54, 11, 26, true},   // DL_ADDRESS
};

// Starts one value: the comma of a continued line, or the directive of a
// new one (after closing the open line).
inline void start_value(DataLine which, int name_length = 0) {
    const DataLineRow& row = DATA_LINES[which];
    int extra = row.name_counts ? name_length : 0;
    if (dc_kind == row.kind && line_width <= row.limit - extra) {
        text_char(',');
        line_width += row.step + extra;
        return;
    }
    stage_end_data_line();
    dc_kind = row.kind;
    line_width = row.opening + extra;
    static const char* const directives[] = {nullptr, "\tdc.b\t", "\tdc.w\t", "\tdc.l\t"};
    text_bytes(directives[row.kind], 6);
}

}  // namespace

void emit_byte(int32_t value) {
    text_begin(assembly_file);
    start_value(DL_BYTE);
    text_unsigned(static_cast<uint32_t>(value) & 0xffu);
    text_end();
}

void emit_word(int32_t value) {
    text_begin(assembly_file);
    start_value(DL_WORD);
    text_unsigned(static_cast<uint32_t>(value) & 0xffffu);
    text_end();
}

void emit_long(int32_t value) {
    text_begin(assembly_file);
    start_value(DL_LONG);
    text_decimal(value);
    text_end();
}

void emit_label_address(int label) {
    text_begin(assembly_file);
    start_value(DL_LABEL_ADDRESS);
    stage_module_label(label);
    text_end();
}

// The address of a symbol plus or minus an offset; the sign is written
// even for 0. A static symbol is known by its internal label.
void emit_address(const Symbol* symbol, int32_t offset) {
    const char* name = symbol->name ? symbol->name : "";
    int length = static_cast<int>(strlen(name));
    text_begin(assembly_file);
    start_value(DL_ADDRESS, length);
    if (symbol->storage_class == SC_STATIC) stage_module_label(symbol->value);
    else text_symbol_name(name);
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
    size_t length = text ? strlen(text) : 0;
    void* memory = pool_alloc(static_cast<int>(sizeof(StringLiteral) + length + 1));
    StringLiteral* literal = static_cast<StringLiteral*>(memory);
    literal->label = next_label++;
    if (length) memcpy(reinterpret_cast<char*>(literal + 1), text, length);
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
        for (const char* p = literal_text(literal); *p; p++) emit_byte(static_cast<signed char>(*p));
        emit_byte(0);
        pending_strings = literal->next;
    }
    end_data_line();
}
