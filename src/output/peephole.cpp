// Peephole optimizer: one walk over the finished function, rewriting
// single entries into the short 68000 forms in place, dropping compares
// with zero made redundant by the entry before, and dropping code that
// cannot be reached; then the list is written and emptied.
#include "output/peephole.h"
#include "codegen/conditions.h"
#include "codegen/dump.h"
#include "codegen/instructions.h"
#include "output/asm_writer.h"
#include "output/legalize.h"
#include "optimize/optimize.h"

static bool is_immediate(const AddrMode* op) { return op && op->kind == AM_IMM; }

static bool is_constant_immediate(const AddrMode* op) {
    return is_immediate(op) && op->expr && op->expr->kind == EX_CONSTANT;
}

static bool is_areg(const AddrMode* op) { return op && op->kind == AM_AREG; }

static int32_t immediate_value(const AddrMode* op) { return node_value(op->expr); }

// A rewritten immediate gets a constant of its own: the node it had may be
// shared with the tree and with other instructions (a value stored and then
// added), which must keep theirs.
static void set_immediate_value(AddrMode* op, int32_t value) {
    op->expr = new_value_node(EX_CONSTANT, value);
}

static void unlink_entry(Instruction* entry) {
    if (entry->prev) entry->prev->next = entry->next;
    else instruction_list.head = entry->next;
    if (entry->next) entry->next->prev = entry->prev;
    else if (entry->prev) instruction_list.tail = entry->prev;
}

static void move_rule(Instruction* in) {
    if (!is_constant_immediate(in->src) || !in->dst) return;
    int32_t v = immediate_value(in->src);
    if (in->dst->kind == AM_AREG) {
        if (fits_displacement(in->src->expr)) in->size = SZ_WORD;
    } else if (in->dst->kind == AM_DREG) {
        if (v >= -128 && v <= 127) {
            in->opcode = OP_MOVEQ;
            in->size = SZ_NONE;
        }
    } else if (v == 0) {
        in->opcode = OP_CLR;
        in->src = in->dst;
        in->dst = nullptr;
    }
}

// Add and subtract share one rule: `immediate` and `quick` are the forms
// of the instruction's own direction, `reverse_quick` the quick form of the
// other direction, used for a small negative constant.
static void add_sub_rule(Instruction* in, int immediate, int quick, int reverse_quick) {
    if (!is_immediate(in->src)) return;
    if (!is_areg(in->dst)) in->opcode = static_cast<Opcode>(immediate);
    else if (fits_displacement(in->src->expr)) in->size = SZ_WORD;
    if (!is_constant_immediate(in->src)) return;
    int32_t v = immediate_value(in->src);
    if (v >= 1 && v <= 8) {
        in->opcode = static_cast<Opcode>(quick);
    } else if (v >= -8 && v <= -1) {
        in->opcode = static_cast<Opcode>(reverse_quick);
        set_immediate_value(in->src, -v);
    }
}

// Arithmetic whose carry may be set afterwards, where a test clears it.
static bool may_leave_carry(int opcode) {
    switch (opcode) {
    case OP_ADD: case OP_ADDI: case OP_ADDQ:
    case OP_SUB: case OP_SUBI: case OP_SUBQ:
    case OP_ASL: case OP_ASR: return true;
    default: return false;
    }
}

static bool reads_carry(const Instruction* entry) {
    if (!entry) return false;
    switch (entry->opcode) {
    case OP_BHI: case OP_BHS: case OP_BLO: case OP_BLS: return true;
    default: return false;
    }
}

// An add, subtract or left shift sets the overflow flag when the value
// wraps past the sign (an arithmetic right shift clears it), which a
// signed branch reads (N xor V) and a test clears: `x = u + v; if (x < 0)`
// with unsigned u and v must see the negative x.
static bool may_set_overflow(int opcode) {
    return may_leave_carry(opcode) && opcode != OP_ASR;
}

static bool reads_overflow(const Instruction* entry) {
    if (!entry) return false;
    switch (entry->opcode) {
    case OP_BLT: case OP_BGE: case OP_BGT: case OP_BLE: return true;
    default: return false;
    }
}

// The width at which an entry sets N and Z from its destination, or 0 when
// its flags say nothing about the destination's value: a compare or a
// divide (flags of a difference, of a quotient), lea and the rest (none).
// The quick move and the multiply set them from the whole register. A byte
// operation with an address register is widened to a word when the list is
// written, so its flags are not those of a byte.
static int flags_width(const Instruction* entry) {
    switch (entry->opcode) {
    case OP_MOVEQ: case OP_MULS: case OP_MULU: return SZ_LONG;
    case OP_MOVE: case OP_ADD: case OP_ADDI: case OP_ADDQ:
    case OP_SUB: case OP_SUBI: case OP_SUBQ:
    case OP_AND: case OP_OR: case OP_EOR: case OP_ASL: case OP_ASR:
        if (entry->size == SZ_BYTE && (is_areg(entry->src) || is_areg(entry->dst))) return 0;
        return entry->size;
    default: return 0;
    }
}

// A test is redundant when the entry before it has just set the flags
// from the tested operand, at the tested width: a move sets them for its
// own width only. An unsigned or signed branch after the test reads the
// carry or overflow, which a test clears but an add, subtract or shift may
// leave set (`u - v > 0` with u < v would branch wrongly), so that test
// stays. An operand that steps its address register, `(a7)+`, names
// another place each time: the flags of one say nothing of the next.
static bool flags_already_set(const Instruction* test) {
    const Instruction* before = test->prev;
    if (!before || before->opcode == OP_LABEL) return false;
    if (test->src->kind == AM_POSTINC || test->src->kind == AM_PREDEC) return false;
    if (flags_width(before) != test->size) return false;
    if (before->opcode == OP_MOVE && same_operand(before->src, test->src) && !is_areg(before->dst))
        return true;
    if (may_leave_carry(before->opcode) && reads_carry(test->next)) return false;
    if (may_set_overflow(before->opcode) && reads_overflow(test->next)) return false;
    return same_operand(before->dst, test->src);
}

static void compare_rule(Instruction* in) {
    if (!is_immediate(in->src)) return;
    if (is_areg(in->dst)) {
        if (fits_displacement(in->src->expr)) in->size = SZ_WORD;
        return;
    }
    in->opcode = OP_CMPI;
    if (!is_constant_immediate(in->src) || immediate_value(in->src) != 0) return;
    in->opcode = OP_TST;
    in->src = in->dst;
    in->dst = nullptr;
    if (flags_already_set(in)) unlink_entry(in);
}

// A signed multiply by 2^n (n 1..14) becomes a long shift left by n.
static void multiply_rule(Instruction* in) {
    if (!is_constant_immediate(in->src)) return;
    int32_t v = immediate_value(in->src);
    for (int n = 1; n <= 14; n++) {
        if (v == (1 << n)) {
            set_immediate_value(in->src, n);
            in->opcode = OP_ASL;
            in->size = SZ_LONG;
            return;
        }
    }
}

// Everything after an unconditional transfer up to the next label.
static void unreachable_rule(Instruction* in) {
    Instruction* entry = in->next;
    while (entry && entry->opcode != OP_LABEL) {
        Instruction* following = entry->next;
        unlink_entry(entry);
        entry = following;
    }
}

void peephole_pass() {
    Instruction* entry = instruction_list.head;
    while (entry) {
        switch (entry->opcode) {
        case OP_MOVE: move_rule(entry); break;
        case OP_ADD: add_sub_rule(entry, OP_ADDI, OP_ADDQ, OP_SUBQ); break;
        case OP_SUB: add_sub_rule(entry, OP_SUBI, OP_SUBQ, OP_ADDQ); break;
        case OP_MULS: multiply_rule(entry); break;
        case OP_CMP: compare_rule(entry); break;
        case OP_JMP:
        case OP_RTS:
        case OP_BRA: unreachable_rule(entry); break;
        default: break;
        }
        // An entry unlinked by its own rule still names its old successor.
        entry = entry->next;
    }
}

// Writes every entry from the head and leaves the list empty.
static void write_instruction_list() {
    write_instructions(instruction_list.head);
    instruction_list.head = nullptr;
}

void flush_instructions() {
    if (dumping(DUMP_CODE)) {
        dump_heading(stderr, "code");
        dump_instructions(stderr, instruction_list.head);
    }
    if (optimize_enabled) optimize_function();
    peephole_pass();
    legalize_instructions();
    if (dumping(DUMP_CODE)) {
        dump_heading(stderr, "code as written");
        dump_instructions(stderr, instruction_list.head);
    }
    write_instruction_list();
}
