// Forms that the code generator and the peephole pass may produce but a
// plain 68000 does not have:
//   - a shift by an immediate count outside 1 to 8: a run of shifts by 8
//     and the remainder; a count of 0 becomes a test of the operand, which
//     leaves the condition codes a following branch reads;
//   - `tst` of an address register: `cmp.w #0,An`;
//   - an immediate wider than the operation (a long constant used in its
//     low byte or word, the word operand of multiply and divide): its low
//     part, which is what the operation uses;
//   - byte operations between an address register and another register or
//     an immediate: the same operation on words, whose low byte is the same.
#include "output/legalize.h"
#include "codegen/instructions.h"
#include "driver/pools.h"

static bool is_constant_immediate(const AddrMode* op) {
    return op && op->kind == AM_IMM && op->expr && op->expr->kind == EX_CONSTANT;
}

static bool is_register(const AddrMode* op) {
    return op && (op->kind == AM_DREG || op->kind == AM_AREG);
}

// The operand with a constant of its own (the node may be shared with the
// tree and other instructions, so it is never changed in place here).
static void set_immediate(AddrMode* op, int32_t value) {
    op->expr = new_value_node(EX_CONSTANT, value);
}

static Instruction* insert_after(Instruction* at, int opcode, int size, const AddrMode* src,
                                 const AddrMode* dst) {
    Instruction* entry = pool_new<Instruction>();
    entry->opcode = static_cast<Opcode>(opcode);
    entry->size = static_cast<int16_t>(size);
    entry->src = copy_operand(src);
    entry->dst = copy_operand(dst);
    entry->prev = at;
    entry->next = at->next;
    if (at->next) at->next->prev = entry;
    else instruction_list.tail = entry;
    at->next = entry;
    return entry;
}

// Returns the last entry of the run that replaces `in`.
static Instruction* legalize_shift(Instruction* in) {
    if (!is_constant_immediate(in->src) || !in->dst) return in;
    int width = in->size == SZ_BYTE ? 8 : in->size == SZ_WORD ? 16 : 32;
    // A register count is taken modulo 64 by the machine; beyond the width
    // every count gives the same result.
    int count = static_cast<int>(static_cast<uint32_t>(node_value(in->src->expr)) & 63);
    if (count > width) count = width;
    if (count >= 1 && count <= 8) {
        if (count != node_value(in->src->expr)) set_immediate(in->src, count);
        return in;
    }
    if (count == 0) {
        in->opcode = OP_TST;
        in->src = in->dst;
        in->dst = nullptr;
        return in;
    }
    set_immediate(in->src, 8);
    Instruction* last = in;
    for (count -= 8; count > 0; count -= 8) {
        AddrMode* step = immediate_operand(count >= 8 ? 8 : count);
        last = insert_after(last, in->opcode, in->size, step, in->dst);
    }
    return last;
}

static void legalize_test(Instruction* in) {
    if (!in->src || in->src->kind != AM_AREG) return;
    in->opcode = OP_CMP;
    in->size = SZ_WORD;
    in->dst = in->src;
    in->src = immediate_operand(0);
}

// The low part of a constant that is wider than the operation using it.
static void narrow_immediate(Instruction* in) {
    if (!is_constant_immediate(in->src)) return;
    int32_t value = node_value(in->src->expr);
    int32_t narrow = value;
    switch (in->opcode) {
    case OP_MULS: case OP_MULU: case OP_DIVS: case OP_DIVU:
        narrow = static_cast<int16_t>(value);
        break;
    case OP_LINK: case OP_MOVEQ: case OP_MOVEM: case OP_DC:
        return;
    default:
        if (in->size == SZ_BYTE) narrow = static_cast<int8_t>(value);
        else if (in->size == SZ_WORD) narrow = static_cast<int16_t>(value);
    }
    if (narrow != value) set_immediate(in->src, narrow);
}

// Byte moves, adds and subtracts between an address register and a
// register or an immediate become word operations.
static void legalize_byte_areg(Instruction* in) {
    if (in->size != SZ_BYTE) return;
    if (in->opcode != OP_MOVE && in->opcode != OP_ADD && in->opcode != OP_ADDI &&
        in->opcode != OP_ADDQ && in->opcode != OP_SUB && in->opcode != OP_SUBI &&
        in->opcode != OP_SUBQ)
        return;
    bool areg = (in->src && in->src->kind == AM_AREG) || (in->dst && in->dst->kind == AM_AREG);
    if (!areg) return;
    bool plain = (is_register(in->src) || (in->src && in->src->kind == AM_IMM)) && is_register(in->dst);
    if (plain) in->size = SZ_WORD;
}

void legalize_instructions() {
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        switch (in->opcode) {
        case OP_ASL:
        case OP_ASR:
            in = legalize_shift(in);
            break;
        case OP_TST:
            legalize_test(in);
            break;
        default:
            break;
        }
        if (in->opcode == OP_LABEL) continue;
        legalize_byte_areg(in);
        narrow_immediate(in);
    }
}
