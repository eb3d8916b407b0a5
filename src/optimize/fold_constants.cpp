// Operations on a constant just loaded (-O), as inlined bodies and
// narrow results leave them: `move.l #300,d0; ext.w d0; ext.l d0` is
// `move.l #44,d0`. The load takes the result when the next entry works on
// its register alone with a constant or by itself: ext.w, ext.l, neg.l,
// not.l, add.l/sub.l/and.l/or.l/eor.l #j, asl.l/asr.l #j, muls #j. Where
// the operation sets the flags otherwise than a `move.l` of its result
// would (ext.w on the word, the carry and overflow of add, sub, neg and
// the shifts) they must be unread after it. It never fires on a load of
// part of the register. A load of a constant and an add of a symbol's
// address (or a load of the address and an add or subtract of a constant)
// join the same way: `move.l #sa+32,d0`.
#include "optimize/flow.h"
#include "optimize/rules.h"

namespace {

bool whole_constant_load(const Instruction* in, int32_t* k) {
    if (in->opcode != OP_MOVE && in->opcode != OP_MOVEQ) return false;
    if (in->opcode == OP_MOVE && in->size != SZ_LONG && in->size != SZ_NONE) return false;
    return in->dst && in->dst->kind == AM_DREG && constant_immediate(in->src, k);
}

bool on_register(const AddrMode* op, int reg) { return op && op->kind == AM_DREG && op->reg == reg; }

// The value `op` leaves in the register from `k`, and whether its flags
// are those of a move of that value.
bool fold(const Instruction* op, int reg, int32_t k, int32_t* result, bool* same_flags) {
    uint32_t u = static_cast<uint32_t>(k);
    int32_t j = 0;
    bool unary = op->opcode == OP_EXT || op->opcode == OP_NEG || op->opcode == OP_NOT;
    if (unary ? !on_register(op->src, reg) : (!on_register(op->dst, reg) || !constant_immediate(op->src, &j)))
        return false;
    uint32_t uj = static_cast<uint32_t>(j);
    *same_flags = true;
    switch (op->opcode) {
    case OP_EXT:
        if (op->size == SZ_LONG) {
            *result = static_cast<int16_t>(u & 0xffff);
            return true;
        }
        *same_flags = false;
        *result = static_cast<int32_t>((u & 0xffff0000u) |
                                       (static_cast<uint16_t>(static_cast<int8_t>(u & 0xff))));
        return op->size == SZ_WORD;
    case OP_MULS:
        *result = static_cast<int16_t>(u & 0xffff) * static_cast<int16_t>(uj & 0xffff);
        return true;
    default: break;
    }
    if (op->size != SZ_LONG) return false;
    switch (op->opcode) {
    case OP_NEG: *same_flags = false; *result = static_cast<int32_t>(0u - u); return true;
    case OP_NOT: *result = static_cast<int32_t>(~u); return true;
    case OP_ADD: case OP_ADDI: case OP_ADDQ:
        *same_flags = false; *result = static_cast<int32_t>(u + uj); return true;
    case OP_SUB: case OP_SUBI: case OP_SUBQ:
        *same_flags = false; *result = static_cast<int32_t>(u - uj); return true;
    case OP_AND: *result = static_cast<int32_t>(u & uj); return true;
    case OP_OR: *result = static_cast<int32_t>(u | uj); return true;
    case OP_EOR: *result = static_cast<int32_t>(u ^ uj); return true;
    case OP_ASL:
        *same_flags = false;
        *result = static_cast<int32_t>(u << j);
        return j >= 1 && j <= 8;
    case OP_ASR:
        *same_flags = false;
        *result = k >> j;
        return j >= 1 && j <= 8;
    default: return false;
    }
}

// A symbol's address, or that plus a constant: the symbol and the constant.
bool symbol_sum(const ExprNode* e, const ExprNode** symbol, int64_t* offset) {
    auto leaf = [](const ExprNode* n) { return n && (n->kind == EX_NAME_ADDRESS || n->kind == EX_LABEL_ADDRESS); };
    *offset = 0;
    *symbol = e;
    if (leaf(e)) return true;
    if (!e || (e->kind != EX_ADD && e->kind != EX_SUB) || !e->right || e->right->kind != EX_CONSTANT ||
        !leaf(e->left))
        return false;
    *symbol = e->left;
    *offset = e->kind == EX_ADD ? node_value(e->right) : -static_cast<int64_t>(node_value(e->right));
    return true;
}

// `move.l #k,dN; add.l #S,dN` or `move.l #S,dN; add.l #k,dN` (or sub.l),
// S a symbol's address plus a constant: the load of the sum, when the
// flags of the add are unread (its carry is not a move's).
bool fold_symbol_sum(Instruction* in) {
    Instruction* op = in->next;
    if (!op || (in->opcode != OP_MOVE) || (in->size != SZ_LONG && in->size != SZ_NONE) || !in->dst ||
        in->dst->kind != AM_DREG || !in->src || in->src->kind != AM_IMM || !in->src->expr ||
        op->size != SZ_LONG || !on_register(op->dst, in->dst->reg) || !op->src || op->src->kind != AM_IMM ||
        !op->src->expr)
        return false;
    bool add = op->opcode == OP_ADD || op->opcode == OP_ADDI || op->opcode == OP_ADDQ;
    bool sub = op->opcode == OP_SUB || op->opcode == OP_SUBI || op->opcode == OP_SUBQ;
    const ExprNode* symbol = nullptr;
    int64_t offset = 0;
    int32_t k;
    bool from_op = false;   // the symbol read by the add, whose unlinking uncounts its label
    if (constant_immediate(in->src, &k) && add && symbol_sum(op->src->expr, &symbol, &offset)) {
        offset += k;
        from_op = true;
    } else if ((add || sub) && symbol_sum(in->src->expr, &symbol, &offset) && constant_immediate(op->src, &k)) {
        offset += add ? k : -static_cast<int64_t>(k);
    } else {
        return false;
    }
    if (!flags_unread_after(op)) return false;
    ExprNode* leaf = new_value_node(symbol->kind, node_value(symbol));
    if (symbol->kind == EX_NAME_ADDRESS) leaf->name = symbol->name;
    int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(offset));
    AddrMode* value = copy_operand(in->src);
    value->expr = sum == 0 ? leaf : new_expr_node(EX_ADD, leaf, new_value_node(EX_CONSTANT, sum));
    in->opcode = OP_MOVE;
    in->size = SZ_LONG;
    in->src = value;
    unlink_instruction(op);
    if (from_op && symbol->kind == EX_LABEL_ADDRESS) count_label_use(node_value(symbol), 1);
    return true;
}

// Most entries are no load of an immediate: looked at in the loop itself.
inline bool loads_immediate(const Instruction* in) {
    return (in->opcode == OP_MOVE || in->opcode == OP_MOVEQ) && in->src && in->src->kind == AM_IMM;
}

[[gnu::noinline]] bool fold_next(Instruction* in) {
    if (!in->src->expr || !in->dst || in->dst->kind != AM_DREG) return false;
    Instruction* op = in->next;
    if (!op || op->opcode == OP_LABEL) return false;
    // A symbol on either side: its own fold, or none.
    if (in->src->expr->kind != EX_CONSTANT ||
        (op->src && op->src->kind == AM_IMM && op->src->expr && op->src->expr->kind != EX_CONSTANT))
        return fold_symbol_sum(in);
    int32_t k, result;
    bool same_flags;
    if (!whole_constant_load(in, &k) ||
        !fold(op, in->dst->reg, k, &result, &same_flags))
        return false;
    if (!same_flags && !flags_unread_after(op)) return false;
    in->opcode = OP_MOVE;
    in->size = SZ_LONG;
    in->src = immediate_operand(result);
    unlink_instruction(op);
    return true;
}

}  // namespace

bool fold_constant_operations() {
    bool changed = false;
    for (Instruction* in = instruction_list.head; in; in = in->next)
        while (loads_immediate(in) && fold_next(in)) changed = true;
    return changed;
}
