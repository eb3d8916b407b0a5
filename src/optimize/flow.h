// What the -O rules share: the function's labels and their uses, what an
// instruction reads and writes, and the edits of the list.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>
#include "codegen/instructions.h"

// Register sets: bit n for D n (0..7), bit 8+n for A n.
using RegSet = uint32_t;
constexpr RegSet TEMP_REGS = 0x0307;      // d0-d2, a0, a1
constexpr RegSet ALL_REGS = 0xffff;

inline RegSet dreg_bit(int n) { return 1u << n; }
inline RegSet areg_bit(int n) { return 1u << (8 + n); }

// The labels of the function: where each stands and how often code or
// data names it.
void build_label_map();
// Labels of the code generator defined in the function lie in one short
// range (they are taken while it is compiled); the optimizer's own ones
// in another, far above. Each range has a table of places and use counts;
// a label outside both (a string literal, say) is never looked up.
struct LabelRange {
    int base = 0;
    std::vector<Instruction*> where;
    std::vector<int> uses;
    int touched = 0;  // entries below this may have been written since the last clear
    int index(int label) const {
        int i = label - base;
        return i >= 0 && i < static_cast<int>(where.size()) ? i : -1;
    }
    void mark(int i) { touched = i >= touched ? i + 1 : touched; }
};
extern LabelRange code_label_range;
extern LabelRange own_label_range;
constexpr int FIRST_OWN_LABEL = 1000000000;
inline LabelRange* label_range_of(int label) {
    return label >= FIRST_OWN_LABEL ? &own_label_range : &code_label_range;
}
inline Instruction* label_entry(int label) {
    const LabelRange* range = label_range_of(label);
    int i = range->index(label);
    return i < 0 ? nullptr : range->where[i];
}
// A label outside the tables counts as used: it is never dropped.
inline int label_uses(int label) {
    const LabelRange* range = label_range_of(label);
    int i = range->index(label);
    return i < 0 ? 1 : range->uses[i];
}
inline void count_label_use(int label, int delta) {
    LabelRange* range = label_range_of(label);
    int i = range->index(label);
    if (i >= 0) {
        range->uses[i] += delta;
        range->mark(i);
    }
}
// A dense number for a label of the function's tables (the code
// generator's first, then the optimizer's own), below label_index_count();
// -1 for a label outside them.
inline int label_index(int label) {
    if (label >= FIRST_OWN_LABEL) {
        int i = own_label_range.index(label);
        return i < 0 ? -1 : static_cast<int>(code_label_range.where.size()) + i;
    }
    return code_label_range.index(label);
}
inline int label_index_count() {
    return static_cast<int>(code_label_range.where.size() + own_label_range.where.size());
}

inline bool is_branch(int opcode) { return opcode >= OP_BRA && opcode <= OP_BLS; }
inline bool is_conditional_branch(int opcode) { return opcode >= OP_BEQ && opcode <= OP_BLS; }
int inverse_branch(int opcode);
// The label a branch names, or -1.
inline int branch_target(const Instruction* in) {
    if (!in || !is_branch(in->opcode) || !in->src || in->src->kind != AM_ABS) return -1;
    const ExprNode* node = in->src->expr;
    if (!node || node->kind != EX_LABEL_ADDRESS) return -1;
    return node_value(node);
}
void set_branch_target(Instruction* in, int label);
// The entry after `in` that is not a label (null at the end).
Instruction* next_code(Instruction* in);

bool exprs_equal(const ExprNode* a, const ExprNode* b);
// Same operand, also for memory (same register, index and displacement).
bool operands_equal(const AddrMode* a, const AddrMode* b);
// A memory operand whose reading changes nothing.
inline bool is_plain_memory(const AddrMode* op) {
    if (!op) return false;
    switch (op->kind) {
    case AM_IND: case AM_DISP: case AM_INDEX_D: case AM_INDEX_A: case AM_ABS: return true;
    default: return false;
    }
}
// An operand that steps its address register, (aN)+ or -(aN): another
// place each time it is read.
inline bool steps_operand(const AddrMode* op) {
    return op && (op->kind == AM_POSTINC || op->kind == AM_PREDEC);
}
// `k(a7)` with a constant k: k in `offset`.
inline bool a7_offset(const AddrMode* op, int32_t* offset) {
    if (!op || op->kind != AM_DISP || op->reg != 7 || !op->expr || op->expr->kind != EX_CONSTANT)
        return false;
    *offset = node_value(op->expr);
    return true;
}
// Registers the operand reads to form its address (none for a register).
inline RegSet address_regs(const AddrMode* op) {
    if (!op) return 0;
    switch (op->kind) {
    case AM_IND: case AM_POSTINC: case AM_PREDEC: case AM_DISP: return areg_bit(op->reg);
    case AM_INDEX_D: return areg_bit(op->reg) | dreg_bit(op->index_reg);
    case AM_INDEX_A: return areg_bit(op->reg) | areg_bit(op->index_reg);
    case AM_PCREL: return ALL_REGS;
    default: return 0;
    }
}
// The register an operand names directly (its bit), or 0.
inline RegSet register_bit(const AddrMode* op) {
    if (!op) return 0;
    if (op->kind == AM_DREG) return dreg_bit(op->reg);
    if (op->kind == AM_AREG) return areg_bit(op->reg);
    return 0;
}
// Registers the operand reads as a source value.
inline RegSet value_regs(const AddrMode* op) { return register_bit(op) | address_regs(op); }
// Whether the operand is an immediate constant (`#k`); its value in
// `value` when asked for.
inline bool constant_immediate(const AddrMode* op, int32_t* value = nullptr) {
    if (!op || op->kind != AM_IMM || !op->expr || op->expr->kind != EX_CONSTANT) return false;
    if (value) *value = node_value(op->expr);
    return true;
}
// Whether `muls #k` is one the peephole pass makes a long shift (k a
// power of two from 2 to 16384): the shift reads the whole destination,
// where muls reads its low word only. A rule that puts a constant in
// place of a multiply's source must not make such a one: the destination
// may hold more than its low word.
inline bool multiply_becomes_shift(const Instruction* in, int32_t k) {
    return in->opcode == OP_MULS && k >= 2 && k <= 16384 && (k & (k - 1)) == 0;
}
// The number of the register an operand names directly (0-7 for d0-d7,
// 8-15 for a0-a7), or -1; and the operand of such a number.
inline int reg_number(const AddrMode* op) {
    if (!op) return -1;
    if (op->kind == AM_DREG) return op->reg;
    if (op->kind == AM_AREG) return 8 + op->reg;
    return -1;
}
inline AddrMode* reg_operand(int reg) { return reg < 8 ? dreg_operand(reg) : areg_operand(reg - 8); }

// What one instruction does to the registers. `known` is false for entries
// whose effect the rules do not follow (data, the switch call, labels,
// branches: control flow is followed by the liveness walk itself).
struct RegEffect {
    bool known;
    RegSet reads;
    RegSet writes;   // whole-register writes only
};
// The entries other than moves and two-operand arithmetic (flow.cpp).
RegEffect other_reg_effect(const Instruction* in);
// A move or clear replaces a data register whole only as a long; a word
// or byte keeps the rest, which is then read. An address register is
// always written whole.
inline void destination_effect(RegEffect& e, const AddrMode* dst, int size) {
    e.reads |= address_regs(dst);
    RegSet reg = register_bit(dst);
    if (!reg) return;
    if (dst->kind == AM_AREG || size == SZ_LONG || size == SZ_NONE) e.writes |= reg;
    else e.reads |= reg;
}
// The common entries here, the others out of line.
[[gnu::always_inline]] inline RegEffect reg_effect(const Instruction* in) {
    switch (in->opcode) {
    case OP_MOVE: case OP_MOVEQ: {
        RegEffect e{true, value_regs(in->src), 0};
        destination_effect(e, in->dst, in->opcode == OP_MOVEQ ? SZ_LONG : in->size);
        return e;
    }
    case OP_ADD: case OP_ADDI: case OP_ADDQ: case OP_SUB: case OP_SUBI: case OP_SUBQ:
    case OP_MULS: case OP_MULU: case OP_DIVS: case OP_DIVU: case OP_AND: case OP_OR:
    case OP_EOR: case OP_ASL: case OP_ASR: case OP_CMP: case OP_CMPI:
        return RegEffect{true, value_regs(in->src) | value_regs(in->dst), 0};
    default: return other_reg_effect(in);
    }
}
// True when no path from after `in` reads `regs` before writing them;
// false when unsure.
bool dead_after(const Instruction* in, RegSet regs);

// Whether the flags set by `in` are read before all four are set again
// (followed through labels and `bra`; a conditional branch or anything
// unknown counts as a reader).
bool flags_unread_after(const Instruction* in);
// The call of the switch dispatcher (the table follows it as data).
// (The name of the call's target tested out of line.)
bool names_switch_dispatcher(const Instruction* in);
inline bool is_switch_call(const Instruction* in) {
    return in->opcode == OP_JSR && names_switch_dispatcher(in);
}

void unlink_instruction(Instruction* in);
Instruction* insert_after(Instruction* at, Instruction* entry);
Instruction* insert_before(Instruction* at, Instruction* entry);
Instruction* copy_instruction(const Instruction* in);
// An expression of leaves and sums only (constants, labels, names): what
// a constant of a list kept past its function may hold.
bool plain_expr(const ExprNode* e, int depth = 0);
// Whether the operand's constant slot is its own (the other kinds may keep
// a stale node there).
inline bool owns_expr(const AddrMode* op) {
    switch (op->kind) {
    case AM_IMM: case AM_ABS: case AM_DISP: case AM_INDEX_D: case AM_INDEX_A: return true;
    default: return false;
    }
}
// An operand of a list kept to be copied into later functions: its
// constant (leaves and sums) copied into storage that outlives the
// function, its names into `names`, the marks of the temporaries it held
// cleared.
AddrMode keep_operand(const AddrMode* op, std::deque<ExprNode>* nodes, std::deque<std::string>* names);
// A kept operand copied into the pool, its constant with it.
AddrMode* pool_copy_of_kept(const AddrMode* op);
// A save of registers on the stack (`movem.l #mask,-(a7)`), and their
// restore (`movem.l (a7)+,#mask`).
inline bool is_register_save(const Instruction* in) {
    return in->opcode == OP_MOVEM && in->src && in->src->kind == AM_MASK && in->dst &&
           in->dst->kind == AM_PREDEC && in->dst->reg == 7;
}
inline bool is_register_restore(const Instruction* in) {
    return in->opcode == OP_MOVEM && in->src && in->src->kind == AM_POSTINC && in->src->reg == 7 &&
           in->dst && in->dst->kind == AM_MASK;
}
// The registers a save's mask names (written in the reverse order: bit
// 15-n for register n).
inline RegSet saved_registers(const Instruction* save) {
    RegSet regs = 0;
    for (int bit = 0; bit < 16; bit++)
        if (save->src->mask & (1 << (15 - bit))) regs |= RegSet{1} << bit;
    return regs;
}
inline bool is_a7(const AddrMode* op) { return op && op->kind == AM_AREG && op->reg == 7; }
Instruction* new_label_entry(int label);
// A new instruction of the optimizer's pool, not yet in the list.
Instruction* new_code_entry(int opcode, int size, AddrMode* src, AddrMode* dst);
// A label number of the optimizer's own, never one of the code generator;
// -1 when the function has used up its share.
int take_optimizer_label();
// One taken before the function's first map (always one); the maps of the
// function then cover it. begin_function_labels starts each function.
int take_label_before_map();
void begin_function_labels();
