// Expression code generation: the dispatch over every expression kind, the
// legality step that moves a value into a temporary when the caller cannot
// use it where it is, sign extension, and the size model. The generators for
// loads and addresses live in address_codegen.cpp, those for the arithmetic
// and bitwise operators in arith_codegen.cpp.
#include "codegen/expr_codegen.h"

#include <cstdio>

#include "codegen/assignments.h"
#include "codegen/calls.h"
#include "codegen/conditions.h"
#include "codegen/temporaries.h"
#include "driver/pools.h"

namespace {

constexpr int MEMORY_KINDS[] = {AM_IND, AM_DISP, AM_INDEX_D, AM_PCREL, AM_ABS, AM_INDEX_A};

// The kinds above as bits of one word: asked for every operand made.
constexpr unsigned memory_kind_bits() {
    unsigned bits = 0;
    for (int k : MEMORY_KINDS) bits |= 1u << k;
    return bits;
}

bool is_memory_kind(int kind) {
    return static_cast<unsigned>(kind) < 32 && ((memory_kind_bits() >> kind) & 1u) != 0;
}

// True when the operand's class is one the request names.
bool class_accepted(const AddrMode* op, int request) {
    switch (op->kind) {
    case AM_DREG: return request & REQ_DREG;
    case AM_AREG: return request & REQ_AREG;
    case AM_IMM: return request & REQ_IMMEDIATE;
    default: return (request & REQ_MEMORY) && is_memory_kind(op->kind);
    }
}

// The operand now stands for the temporary t, a copy of its own.
void become_temporary(AddrMode* op, const AddrMode* t) {
    op->kind = t->kind;
    op->reg = t->reg;
    op->temp_seq = t->temp_seq;
    op->scratch = 1;
}

int max_size(int a, int b) { return a > b ? a : b; }

bool is_truth_value(const ExprNode* node);

// The width an operand brings to the operator over it: a truth value is
// the int 0 or 1, whatever the width of what it compares.
int operand_size(const ExprNode* node) {
    return is_truth_value(node) ? SZ_LONG : natural_size(node);
}

int natural_size_of_pair(const ExprNode* node) {
    return max_size(operand_size(node->left), operand_size(node->right));
}

bool in_range(int kind, int first, int last) { return kind >= first && kind <= last; }

bool is_binary_operator(int kind) {
    return in_range(kind, EX_ADD, EX_SHR) || in_range(kind, EX_EQ, EX_OR_ASSIGN) ||
           in_range(kind, EX_LT, EX_XOR) || in_range(kind, EX_UMUL, EX_ULT);
}

// True when the value of the node is made of constants alone (a comma's
// value, the arms of a ?:, operators over them). Such a value is an int:
// the width each constant's value needs says nothing of the width of the
// arithmetic on them, which only a variable's own width may narrow.
bool made_of_constants(const ExprNode* node) {
    if (!node)
        return false;
    switch (node->kind) {
    case EX_CONSTANT: return true;
    case EX_SEQUENCE: return made_of_constants(node->right);
    case EX_CONDITIONAL: {
        const ExprNode* arms = node->right;
        if (arms && arms->kind == EX_SEQUENCE)
            return made_of_constants(arms->left) && made_of_constants(arms->right);
        return made_of_constants(arms);
    }
    case EX_NEG:
    case EX_COMPL:
    case EX_NOT: return made_of_constants(node->left);
    default: break;
    }
    return is_binary_operator(node->kind) && made_of_constants(node->left) &&
           made_of_constants(node->right);
}

// A comparison, !, && or ||: its value is the int 0 or 1, whatever the
// width of what it compares.
bool is_truth_value(const ExprNode* node) {
    int kind = node ? node->kind : 0;
    return kind == EX_EQ || kind == EX_NE || kind == EX_NOT || kind == EX_LOGAND ||
           kind == EX_LOGOR || in_range(kind, EX_LT, EX_GE) || in_range(kind, EX_UGT, EX_ULT);
}

// An operator over constants alone is done in a long; so is a shift of a
// constant or of a truth value, whatever the width of its count.
bool long_by_its_constants(const ExprNode* node) {
    bool shift = node->kind == EX_SHL || node->kind == EX_SHR;
    if (shift && is_truth_value(node->left))
        return true;
    if (!made_of_constants(node->left))
        return false;
    return shift || made_of_constants(node->right);
}

}  // namespace

void make_legal(AddrMode* op, int request, int size) {
    if (!op)
        return;
    bool must_copy = (request & REQ_SCRATCH) && !op->scratch;
    if (!must_copy && class_accepted(op, request))
        return;
    AddrMode* t;
    if (request & REQ_DREG) {
        release_temp(op);
        t = alloc_data_temp();
        emit_instruction(OP_MOVE, size, op, t);
    } else {
        if (size == SZ_BYTE) {
            // An address register cannot receive a byte: go through a data
            // register and extend the byte to a word first.
            release_temp(op);
            t = alloc_data_temp();
            emit_instruction(OP_MOVE, SZ_BYTE, op, t);
            emit_instruction(OP_EXT, SZ_WORD, t, nullptr);
            become_temporary(op, t);
            size = SZ_WORD;
        }
        release_temp(op);
        t = alloc_addr_temp();
        emit_instruction(OP_MOVE, size, op, t);
    }
    become_temporary(op, t);
}

void make_legal_used_as(AddrMode* op, int request, int own, int size) {
    bool address = op && op->kind == AM_IMM && op->expr && op->expr->kind != EX_CONSTANT;
    if (op && own > size && (is_memory_kind(op->kind) || address)) {
        int registers = request & (REQ_DREG | REQ_AREG);
        make_legal(op, registers ? registers : REQ_DREG, own);
    }
    make_legal(op, request, own);
}

void widen(AddrMode* op, int from, int to, int request) {
    if (!op || from == to)
        return;
    if (op->kind != AM_DREG && op->kind != AM_AREG)
        make_legal(op, request & (REQ_DREG | REQ_AREG), from);
    if (op->kind == AM_AREG)
        return;  // a word moved into an address register is already 32 bits
    if (from == SZ_BYTE) {
        emit_instruction(OP_EXT, SZ_WORD, op, nullptr);
        if (to == SZ_LONG)
            emit_instruction(OP_EXT, SZ_LONG, op, nullptr);
    } else if (from == SZ_WORD && to == SZ_LONG) {
        emit_instruction(OP_EXT, SZ_LONG, op, nullptr);
    }
}

int natural_size(const ExprNode* node) {
    if (!node)
        return SZ_NONE;
    int kind = node->kind;
    switch (kind) {
    case EX_CONSTANT: {
        int32_t v = node_value(node);
        if (v >= -128 && v <= 127)
            return SZ_BYTE;
        if (v >= -32768 && v <= 32767)
            return SZ_WORD;
        return SZ_LONG;
    }
    case EX_LOAD_BYTE: return SZ_BYTE;
    case EX_LOAD_WORD: return SZ_WORD;
    case EX_LOAD_LONG:
    case EX_LABEL_ADDRESS:
    case EX_NAME_ADDRESS:
    case EX_FRAME_ADDRESS:
    case EX_CALL:
    case EX_REGISTER: return SZ_LONG;
    case EX_SEQUENCE: return natural_size(node->right);
    case EX_CONDITIONAL: {
        // Either arm may be the value: the width must hold both.
        const ExprNode* arms = node->right;
        if (!arms || arms->kind != EX_SEQUENCE)
            return natural_size(arms);
        return natural_size_of_pair(arms);
    }
    case EX_NEG:
    case EX_NOT:
    case EX_COMPL:
        if (made_of_constants(node->left))
            return SZ_LONG;
        return kind == EX_NOT ? natural_size(node->left) : operand_size(node->left);
    case EX_ASSIGN:
    case EX_POSTINC:
    case EX_POSTDEC: return natural_size(node->left);
    default: break;
    }
    if (is_binary_operator(kind))
        return long_by_its_constants(node) ? SZ_LONG : natural_size_of_pair(node);
    printf("DIAG - natural size error.\n");
    return SZ_NONE;
}

namespace {

// Constants and the addresses of names and labels are immediates until the
// request forces them into a register. An address is a long, which no byte
// or word instruction can take as an immediate (the assembler cannot place
// it in 8 or 16 bits): wanted narrower, it goes into a register as a long
// and is used in its low part there.
AddrMode* gen_immediate(ExprNode* node, int request, int size) {
    AddrMode* op = pool_new<AddrMode>();
    op->kind = AM_IMM;
    op->expr = node;
    int registers = request & (REQ_DREG | REQ_AREG);
    if (node->kind != EX_CONSTANT && size < SZ_LONG && registers)
        make_legal(op, size == SZ_BYTE ? REQ_DREG : registers, SZ_LONG);
    make_legal(op, request, size);
    return op;
}

// The address of a local or parameter is always computed with lea.
AddrMode* gen_frame_address(ExprNode* node, int request, int size) {
    AddrMode* a = alloc_addr_temp();
    AddrMode* slot = pool_new<AddrMode>();
    slot->kind = AM_DISP;
    slot->reg = 6;
    slot->expr = node;
    emit_instruction(OP_LEA, SZ_NONE, slot, a);
    make_legal(a, request, size);
    return a;
}

AddrMode* gen_register(ExprNode* node, int request, int size) {
    int n = node_value(node);
    AddrMode* op = n < 8 ? dreg_operand(n) : areg_operand(n - 8);
    make_legal(op, request, size);
    return op;
}

AddrMode* gen_sequence(ExprNode* node, int request, int size) {
    release_temp(gen_expr(node->left, 47, natural_size(node->left)));
    return gen_expr(node->right, request, size);
}

AddrMode* uncoded() {
    printf("DIAG - uncoded node in gen_expr.\n");
    return nullptr;
}

// The kinds whose value is 0 or 1, computed by branching.
bool is_truth_kind(int kind) {
    switch (kind) {
    case EX_EQ: case EX_NE: case EX_LT: case EX_LE: case EX_GT: case EX_GE:
    case EX_UGT: case EX_UGE: case EX_ULE: case EX_ULT:
    case EX_NOT: case EX_LOGAND: case EX_LOGOR:
        return true;
    default:
        return false;
    }
}

// Operators and assignments; null when the kind has no generator here.
AddrMode* gen_operator(ExprNode* node, int request, int size, bool& handled) {
    handled = true;
    switch (node->kind) {
    case EX_ADD: return gen_arith(node, request, size, OP_ADD);
    case EX_SUB: return gen_arith(node, request, size, OP_SUB);
    case EX_AND: return gen_arith(node, request, size, OP_AND);
    case EX_OR: return gen_arith(node, request, size, OP_OR);
    case EX_XOR: return gen_xor(node, request, size);
    case EX_NEG: return gen_unary(node, request, size, OP_NEG);
    case EX_COMPL: return gen_unary(node, request, size, OP_NOT);
    case EX_SHL: return gen_shift(node, request, size, OP_ASL);
    case EX_SHR: return gen_shift(node, request, size, OP_ASR);
    case EX_MUL: return gen_multiply(node, request, OP_MULS);
    case EX_UMUL: return gen_multiply(node, request, OP_MULU);
    case EX_DIV: return gen_divmod(node, request, OP_DIVS, false);
    case EX_MOD: return gen_divmod(node, request, OP_DIVS, true);
    case EX_UDIV: return gen_divmod(node, request, OP_DIVU, false);
    case EX_UMOD: return gen_divmod(node, request, OP_DIVU, true);
    case EX_CONDITIONAL: return gen_conditional(node, request, size);
    case EX_ASSIGN: return gen_assign(node, request, size);
    case EX_ADD_ASSIGN: return gen_addsub_assign(node, request, size, OP_ADD);
    case EX_SUB_ASSIGN: return gen_addsub_assign(node, request, size, OP_SUB);
    case EX_AND_ASSIGN: return gen_andor_assign(node, request, size, OP_AND);
    case EX_OR_ASSIGN: return gen_andor_assign(node, request, size, OP_OR);
    case EX_SHL_ASSIGN: return gen_shift_assign(node, request, size, OP_ASL);
    case EX_SHR_ASSIGN: return gen_shift_assign(node, request, size, OP_ASR);
    case EX_MUL_ASSIGN: return gen_mul_assign(node, size);
    case EX_DIV_ASSIGN: return gen_divmod_assign(node, request, size, false);
    case EX_MOD_ASSIGN: return gen_divmod_assign(node, request, size, true);
    case EX_POSTINC: return gen_incdec(node, request, size, OP_ADD);
    case EX_POSTDEC: return gen_incdec(node, request, size, OP_SUB);
    default: break;
    }
    if (is_truth_kind(node->kind))
        return gen_truth_value(node);
    handled = false;
    return nullptr;
}

}  // namespace

AddrMode* gen_expr(ExprNode* node, int request, int size) {
    if (!node) {
        printf("DIAG - null node in gen_expr.\n");
        return nullptr;
    }
    switch (node->kind) {
    case EX_SEQUENCE: return gen_sequence(node, request, size);
    case EX_CONSTANT:
    case EX_LABEL_ADDRESS:
    case EX_NAME_ADDRESS: return gen_immediate(node, request, size);
    case EX_FRAME_ADDRESS: return gen_frame_address(node, request, size);
    case EX_LOAD_BYTE:
    case EX_LOAD_WORD:
    case EX_LOAD_LONG: return gen_deref(node, request, size);
    case EX_CALL: return gen_call(node, request);
    case EX_REGISTER: return gen_register(node, request, size);
    default: break;
    }
    bool handled;
    AddrMode* op = gen_operator(node, request, size, handled);
    return handled ? op : uncoded();
}

void swap_operands(ExprNode* node) {
    if (!node)
        return;
    ExprNode* left = node->left;
    node->left = node->right;
    node->right = left;
}

AddrMode* abandon_operands(AddrMode* earlier, AddrMode* later) {
    restore_temp(earlier);
    release_temp(later);
    release_temp(earlier);
    return nullptr;
}
