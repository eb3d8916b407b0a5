#include "codegen/instructions.h"

const MnemonicRow mnemonic_table[45] = {};
InstructionList instruction_list;
static AddrMode push_record = {AM_PREDEC, 7, 0, 0, 0, {nullptr}};
AddrMode* const push_operand = &push_record;
static AddrMode pop_record = {AM_POSTINC, 7, 0, 0, 0, {nullptr}};
AddrMode* const pop_operand = &pop_record;
Instruction* emit_instruction(int opcode, int size, const AddrMode* first, const AddrMode* second) { return {}; }
Instruction* emit_label(int label) { return {}; }
void append_instruction(Instruction* entry) {}
AddrMode* copy_operand(const AddrMode* op) { return {}; }
AddrMode* dreg_operand(int reg) { return {}; }
AddrMode* areg_operand(int reg) { return {}; }
AddrMode* immediate_operand(int32_t value) { return {}; }
AddrMode* label_operand(int label) { return {}; }
AddrMode* absolute_operand(int32_t value) { return {}; }
AddrMode* name_operand(const char* name) { return {}; }
AddrMode* direct_operand(ExprNode* node) { return {}; }
AddrMode* mask_operand(int mask) { return {}; }
bool fits_displacement(const ExprNode* node) { return {}; }
