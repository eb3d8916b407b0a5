// The shapes of element access in a loop that a pointer of its own
// replaces: the index arithmetic (a copy of dI, a constant or a kept dJ
// added, a shift by 1..3) and what takes the result (an indexed operand,
// an address formed or added in an address register).
#include "optimize/loop_shapes.h"

namespace {

// Whether the flags after `in` may change: an entry that sets them from
// its own operation keeps them; the others need them unread.
bool sets_flags(const Instruction* in) {
    switch (in->opcode) {
    case OP_MOVE: case OP_ADD: case OP_SUB: return !is_areg(in->dst);
    case OP_CMP: case OP_CMPI: case OP_TST: case OP_CLR: case OP_AND: case OP_OR:
    case OP_EOR: case OP_NEG: case OP_NOT: case OP_MULS: case OP_MULU:
        return true;
    default: return false;
    }
}

// A byte or word load into dT that the sign extension to a long follows:
// all of dT is written (the flow's liveness counts a narrow load as a read).
bool extended_load(const Instruction* load, int temp) {
    if (!load || load->opcode != OP_MOVE || !is_dreg(load->dst, temp)) return false;
    const Instruction* e = load->next;
    if (load->size == SZ_BYTE) {
        if (!e || e->opcode != OP_EXT || e->size != SZ_WORD || !is_dreg(e->src, temp)) return false;
        e = e->next;
    } else if (load->size != SZ_WORD) {
        return false;
    }
    return e && e->opcode == OP_EXT && e->size == SZ_LONG && is_dreg(e->src, temp);
}

// dT's value is read by nothing after `at`.
bool temp_dead_after(const Instruction* at, int temp) {
    if (dead_after(at, dreg_bit(temp))) return true;
    const Instruction* load = at->next;
    return extended_load(load, temp) && !(value_regs(load->src) & dreg_bit(temp));
}

}  // namespace

bool addresses_through(const AddrMode* op, int temp) {
    return op && op->kind == AM_INDEX_D && op->index_reg == temp;
}

namespace {

// The indexed use of dT: every operand indexed by dT has base aB, with a
// constant displacement; nothing else reads dT; dT is dead after it or
// written whole by it.
bool indexed_use(Instruction* use, int temp, int* base) {
    switch (use->opcode) {
    case OP_MOVE: case OP_CMP: case OP_CMPI: case OP_TST: case OP_CLR: case OP_ADD:
    case OP_SUB: case OP_AND: case OP_OR: case OP_EOR: case OP_NEG: case OP_NOT: case OP_LEA:
    case OP_PEA: case OP_MULS: case OP_MULU:
        break;
    default: return false;
    }
    *base = -1;
    bool writes_temp = false;
    for (const AddrMode* op : {use->src, use->dst}) {
        if (!op) continue;
        if (addresses_through(op, temp)) {
            if (!op->expr || op->expr->kind != EX_CONSTANT) return false;
            if (*base != -1 && *base != 8 + op->reg) return false;
            *base = 8 + op->reg;
        } else if (op == use->dst && is_dreg(op, temp) && use->opcode == OP_MOVE &&
                   (use->size == SZ_LONG || extended_load(use, temp))) {
            writes_temp = true;
        } else if (value_regs(op) & dreg_bit(temp)) {
            return false;
        }
    }
    if (*base == -1 || *base == 15) return false;
    if (!writes_temp && !temp_dead_after(use, temp)) return false;
    return sets_flags(use) || flags_unread_after(use);
}

// A register other than dT, as 0..15 (d0-d7, a0-a7), or -1.
int other_reg(const AddrMode* op, int temp) {
    if (!op || (op->kind != AM_DREG && op->kind != AM_AREG)) return -1;
    int reg = op->kind == AM_AREG ? 8 + op->reg : op->reg;
    return reg == temp || reg == 15 ? -1 : reg;
}

// An address formed in aT at `at`, with base B (a register):
//     move.l dT,aT; add.l B,aT       becomes  move.l aP,aT
//     add.l B,dT; move.l dT,aT       becomes  move.l aP,aT
//     add.l B,dT; add.l dT,aT        becomes  add.l aP,aT
// The entry that ends it, or null; `sum` for the last form.
Instruction* formed_address(Instruction* at, int temp, int* base, int* target, bool* sum) {
    Instruction* next = at->next;
    if (!next) return nullptr;
    *sum = false;
    if (is_long(at, OP_MOVE) && is_dreg(at->src, temp) && is_areg(at->dst) && is_long(next, OP_ADD) &&
        is_areg(next->dst) && next->dst->reg == at->dst->reg) {
        *base = other_reg(next->src, temp);
        *target = 8 + at->dst->reg;
        return *base >= 0 && *base != *target ? next : nullptr;
    }
    if (!is_long(at, OP_ADD) || !is_dreg(at->dst, temp) || other_reg(at->src, temp) < 0 || !next->dst ||
        next->dst->kind != AM_AREG || !is_dreg(next->src, temp))
        return nullptr;
    *base = other_reg(at->src, temp);
    *target = 8 + next->dst->reg;
    if (is_long(next, OP_MOVE)) return next;
    if (is_long(next, OP_ADD) && *base != *target) {
        *sum = true;
        return next;
    }
    return nullptr;
}

// `move.l dB,aT; op d(aT,dT.l)`: the base copied from a data register
// just for the access, aT read by nothing else and dead after it.
bool copied_base(Instruction* at, int temp, int* base) {
    if (!is_long(at, OP_MOVE) || !at->src || at->src->kind != AM_DREG || at->src->reg == temp ||
        !is_areg(at->dst) || !at->next)
        return false;
    Instruction* use = at->next;
    int target = at->dst->reg;
    if (!indexed_use(use, temp, base) || *base != 8 + target) return false;
    for (const AddrMode* op : {use->src, use->dst}) {
        if (addresses_through(op, temp)) continue;
        if (value_regs(op) & areg_bit(target)) return false;
    }
    if (!dead_after(use, areg_bit(target))) return false;
    *base = at->src->reg;
    return true;
}

// The index arithmetic from `in` on: a copy of dI (or of dJ, then dI
// added), a constant or dJ added, a shift by 1..3. The entry after it.
Instruction* index_arithmetic(Instruction* in, int index, int* temp, int* extra, int* shift, int64_t* offset) {
    if (!is_long(in, OP_MOVE) || !in->src || in->src->kind != AM_DREG || !in->dst ||
        in->dst->kind != AM_DREG || in->dst->reg == in->src->reg)
        return nullptr;
    *temp = in->dst->reg;
    *extra = -1;
    *shift = 0;
    *offset = 0;
    Instruction* p = in->next;
    if (in->src->reg != index) {
        // dJ first, then dI added.
        if (in->src->reg == *temp || !is_long(p, OP_ADD) || !is_dreg(p->src, index) || !is_dreg(p->dst, *temp))
            return nullptr;
        *extra = in->src->reg;
        p = p->next;
    } else if ((is_long(p, OP_ADD) || is_long(p, OP_SUB)) && is_dreg(p->dst, *temp)) {
        int32_t c = 0;
        if (constant_immediate(p->src, &c)) {
            *offset = p->opcode == OP_SUB ? -int64_t{c} : c;
        } else if (p->opcode == OP_ADD && p->src->kind == AM_DREG && p->src->reg != *temp &&
                   p->src->reg != index) {
            *extra = p->src->reg;
        } else {
            return nullptr;
        }
        p = p->next;
    }
    if (is_long(p, OP_ASL) && is_dreg(p->dst, *temp)) {
        int32_t k = 0;
        if (!constant_immediate(p->src, &k) || k < 1 || k > 3) return nullptr;
        *shift = k;
        p = p->next;
    }
    return p;
}

}  // namespace

bool read_access(Instruction* in, int index, Access* access, int* base, int* extra, int* shift) {
    int temp = -1;
    int64_t offset = 0;
    Instruction* p = index_arithmetic(in, index, &temp, extra, shift, &offset);
    if (!p || !fits_word(offset)) return false;
    *access = Access{in, p, temp, static_cast<int32_t>(offset), Access::INDEXED};
    int target = -1;
    bool sum = false;
    if (Instruction* last = formed_address(p, temp, base, &target, &sum)) {
        if (!temp_dead_after(last, temp) || !flags_unread_after(last) || (sum && offset != 0))
            return false;
        access->last = last;
        access->form = sum ? Access::ADDED : Access::FORMED;
        return true;
    }
    if (copied_base(p, temp, base)) {
        access->last = p->next;
        return true;
    }
    return indexed_use(p, temp, base);
}
