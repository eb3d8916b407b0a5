// Operands, the opcode table and the instruction list of the function
// being compiled. The generators append; the flush consumes from the head.
#include "codegen/instructions.h"
#include "driver/pools.h"

// Searched from the top by the writer; the row without text ends it.
const MnemonicRow mnemonic_table[46] = {
    {"move", OP_MOVE},   {"move", OP_MOVEQ},  {"add", OP_ADD},     {"add", OP_ADDI},
    {"add", OP_ADDQ},    {"sub", OP_SUB},     {"sub", OP_SUBI},    {"sub", OP_SUBQ},
    {"muls", OP_MULS},   {"mulu", OP_MULU},   {"divs", OP_DIVS},   {"divu", OP_DIVU},
    {"and", OP_AND},     {"or", OP_OR},       {"eor", OP_EOR},     {"asl", OP_ASL},
    {"asr", OP_ASR},     {"jmp", OP_JMP},     {"jsr", OP_JSR},     {"movem", OP_MOVEM},
    {"rts", OP_RTS},     {"bra", OP_BRA},     {"beq", OP_BEQ},     {"bne", OP_BNE},
    {"blt", OP_BLT},     {"ble", OP_BLE},     {"bgt", OP_BGT},     {"bge", OP_BGE},
    {"bhi", OP_BHI},     {"bhs", OP_BHS},     {"blo", OP_BLO},     {"bls", OP_BLS},
    {"tst", OP_TST},     {"ext", OP_EXT},     {"lea", OP_LEA},     {"swap", OP_SWAP},
    {"neg", OP_NEG},     {"not", OP_NOT},     {"cmp", OP_CMP},     {"clr", OP_CLR},
    {"link", OP_LINK},   {"unlk", OP_UNLK},   {"pea", OP_PEA},     {"cmp", OP_CMPI},
    {"dc", OP_DC},       {nullptr, -1},
};

InstructionList instruction_list;
// Pushes and pops share these two records for the whole run. emit_instruction stores copies, so an
// instruction in the list must be recognised by its operand's kind and register, not by comparing
// pointers with push_operand or pop_operand.
static AddrMode push_record = {AM_PREDEC, 7, 0, 0, 0, {nullptr}};
AddrMode* const push_operand = &push_record;
static AddrMode pop_record = {AM_POSTINC, 7, 0, 0, 0, {nullptr}};
AddrMode* const pop_operand = &pop_record;

void reset_instruction_list() {
    instruction_list.head = nullptr;
    instruction_list.tail = nullptr;
}

// Both operands are copied because callers go on changing theirs. make_legal emits a move from op
// to t and then turns op itself into t; with a shared record the move already in the list would
// become t to t.
Instruction* emit_instruction(int opcode, int size, const AddrMode* first, const AddrMode* second) {
    Instruction* entry = pool_new<Instruction>();
    entry->opcode = static_cast<Opcode>(opcode);
    entry->size = static_cast<int16_t>(size);
    entry->src = copy_operand(first);
    entry->dst = copy_operand(second);
    append_instruction(entry);
    return entry;
}

// The label number lies in the same union as src, so the opcode must be checked for OP_LABEL
// before src is followed as a pointer.
Instruction* emit_label(int label) {
    Instruction* entry = pool_new<Instruction>();
    entry->opcode = OP_LABEL;
    entry->label = label;
    append_instruction(entry);
    return entry;
}

void append_instruction(Instruction* entry) {
    entry->next = nullptr;
    // Emptiness is judged by the head alone, since the tail may still point at an old entry once
    // the list has been consumed from the front.
    if (!instruction_list.head) {
        entry->prev = nullptr;
        instruction_list.head = entry;
    } else {
        entry->prev = instruction_list.tail;
        instruction_list.tail->next = entry;
    }
    instruction_list.tail = entry;
}

AddrMode* copy_operand(const AddrMode* op) {
    // One-operand instructions such as ext pass null for the second operand, and it stays null in
    // the entry.
    if (!op) return nullptr;
    AddrMode* copy = pool_new<AddrMode>();
    *copy = *op;   // the expr node (or mask) is shared, not copied
    return copy;
}

static AddrMode* new_operand(int kind) {
    AddrMode* op = pool_new<AddrMode>();
    op->kind = static_cast<AddrModeKind>(kind);
    return op;
}

AddrMode* dreg_operand(int reg) {
    AddrMode* op = new_operand(AM_DREG);
    op->reg = static_cast<uint8_t>(reg);
    return op;
}

// Takes 0 to 7, not the combined numbering of register variables: their register 10 is passed here
// as 2, for A2.
AddrMode* areg_operand(int reg) {
    AddrMode* op = new_operand(AM_AREG);
    op->reg = static_cast<uint8_t>(reg);
    return op;
}

AddrMode* immediate_operand(int32_t value) {
    AddrMode* op = new_operand(AM_IMM);
    op->expr = new_value_node(EX_CONSTANT, value);
    return op;
}

// As AM_ABS the label is a place to jump to or access; gen_immediate uses AM_IMM when the address
// itself is the value.
AddrMode* label_operand(int label) {
    AddrMode* op = new_operand(AM_ABS);
    op->expr = new_value_node(EX_LABEL_ADDRESS, label);
    return op;
}

AddrMode* absolute_operand(int32_t value) {
    AddrMode* op = new_operand(AM_ABS);
    op->expr = new_value_node(EX_CONSTANT, value);
    return op;
}

AddrMode* name_operand(const char* name) {
    AddrMode* op = new_operand(AM_ABS);
    op->expr = new_name_node(name);
    return op;
}

AddrMode* direct_operand(ExprNode* node) {
    AddrMode* op = new_operand(AM_ABS);
    op->expr = node;
    return op;
}

// The bit order is the caller's: choose_registers puts D3 at bit 12 for the push and at bit 3 in
// saved_register_mask.
AddrMode* mask_operand(int mask) {
    AddrMode* op = new_operand(AM_MASK);
    op->mask = mask & 0xffff;
    return op;
}

// The range is that of a signed 16-bit word: 32767 fits, 32768 does not. Names and labels are
// refused whatever their address.
bool fits_displacement(const ExprNode* node) {
    if (!node || node->kind != EX_CONSTANT) return false;
    int32_t v = node_value(node);
    return v >= -32768 && v <= 32767;
}
