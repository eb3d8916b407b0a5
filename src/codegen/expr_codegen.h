// Expression code generation: gen_expr and the operand-request protocol.
#pragma once
#include "codegen/instructions.h"

enum OperandRequest : int {
    REQ_DREG = 1,
    REQ_AREG = 2,
    REQ_MEMORY = 4,
    REQ_IMMEDIATE = 8,
    REQ_SCRATCH = 16,
    REQ_DISCARD = 32,
};

// Returns the operand of the value (owned by the caller, who releases it),
// or null after a "DIAG - " message.
AddrMode* gen_expr(ExprNode* node, int request, int size);
void make_legal(AddrMode* op, int request, int size);
// make_legal for a value `own` bytes wide that the caller uses as `size`:
// a memory operand wider than that is loaded first, since the low part of
// an object in memory is not at its address, and so is an address, which
// no narrower instruction can take as an immediate.
void make_legal_used_as(AddrMode* op, int request, int own, int size);
void widen(AddrMode* op, int from, int to, int request = REQ_DREG | REQ_AREG);
int natural_size(const ExprNode* node);
AddrMode* gen_deref(ExprNode* node, int request, int size);
AddrMode* gen_sum_address(ExprNode* sum);
AddrMode* gen_unary(ExprNode* node, int request, int size, int opcode);
AddrMode* gen_arith(ExprNode* node, int request, int size, int opcode);
AddrMode* gen_xor(ExprNode* node, int request, int size);
AddrMode* gen_shift(ExprNode* node, int request, int size, int opcode);
AddrMode* gen_multiply(ExprNode* node, int request, int opcode);
AddrMode* gen_divmod(ExprNode* node, int request, int opcode, bool remainder);
void swap_operands(ExprNode* node);

// For a generator one of whose operands is missing (null after a "DIAG - "
// message): brings `earlier` back from the stack if `later`'s evaluation
// pushed it, gives back the temporaries of both (either may be null), and
// returns null, the result of the whole operation.
AddrMode* abandon_operands(AddrMode* earlier, AddrMode* later);
