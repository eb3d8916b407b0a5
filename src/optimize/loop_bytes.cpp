// A byte loop's index made a pointer that walks the bytes.
#include "optimize/loops.h"
#include "optimize/rules.h"

namespace {

RegSet bit(int reg) { return RegSet{1} << reg; }

// `d(r,s.l)` with a constant d and register `index` as r or s: the other
// register (the base) in `base`.
bool indexed_by(const AddrMode* op, int index, int* base) {
    if (!op || (op->kind != AM_INDEX_D && op->kind != AM_INDEX_A) || !op->expr ||
        op->expr->kind != EX_CONSTANT)
        return false;
    int r = 8 + op->reg;
    int s = op->kind == AM_INDEX_D ? op->index_reg : 8 + op->index_reg;
    if (r == s || (r != index && s != index)) return false;
    *base = r == index ? s : r;
    return true;
}

bool is_byte_index(const AddrMode* op, int index, int base) {
    int b = -1;
    return indexed_by(op, index, &b) && b == base;
}

// `add.l #1,rI` (or a word add to an address register).
bool is_unit_step(const Instruction* in, int index) {
    int32_t k = 0;
    return in && (in->opcode == OP_ADD || in->opcode == OP_ADDQ || in->opcode == OP_ADDI) &&
           (in->size == SZ_LONG || (index >= 8 && in->size == SZ_WORD)) && reg_number(in->dst) == index &&
           constant_immediate(in->src, &k) && k == 1;
}

// `cmp.l X,dI` with X a data register other than dI or a constant.
bool is_bound_test(const Instruction* in, int index) {
    return in && (in->opcode == OP_CMP || in->opcode == OP_CMPI) && in->size == SZ_LONG &&
           reg_number(in->dst) == index && in->src &&
           ((in->src->kind == AM_DREG && in->src->reg != index) || constant_immediate(in->src));
}

Instruction* new_entry(int opcode, int size, AddrMode* src, AddrMode* dst) {
    Instruction model{};
    model.opcode = static_cast<Opcode>(opcode);
    model.size = static_cast<int16_t>(size);
    model.src = src;
    model.dst = dst;
    return copy_instruction(&model);
}

// Whether every entry of the loop before the step reads rI only as the
// index of bytes off `base` (no other mention of it) and every branch
// stays inside the loop.
bool index_only_addresses(const LoopRange& loop, const Instruction* step, int index, int base) {
    static std::vector<int> inside;
    inside.clear();
    for (const Instruction* in = loop.head; in != step; in = in->next)
        if (in->opcode == OP_LABEL) inside.push_back(static_cast<int>(in->label));
    for (const Instruction* in = loop.head; in != step; in = in->next) {
        if (in->opcode == OP_LABEL) continue;
        if (is_branch(in->opcode)) {
            bool found = false;
            for (int label : inside) found = found || label == branch_target(in);
            if (!found) return false;
            continue;
        }
        if (in->opcode == OP_RTS || in->opcode == OP_JMP || !reg_effect(in).known) return false;
        for (const AddrMode* op : {in->src, in->dst})
            if (op && (value_regs(op) & bit(index)) && !is_byte_index(op, index, base)) return false;
    }
    return true;
}

// Whether register `reg` is dead after `in` (as dead_after says), or
// replaced on the straight way on by the restore before the return,
// nothing reading it before.
bool dead_or_restored(const Instruction* in, int reg) {
    if (dead_after(in, bit(reg))) return true;
    const Instruction* p = in->next;
    for (int steps = 0; p && steps < 24; steps++, p = p->next) {
        if (p->opcode == OP_LABEL) continue;
        if (is_branch(p->opcode)) return false;
        if (p->opcode == OP_MOVEM && p->src && p->src->kind == AM_POSTINC && p->src->reg == 7 && p->dst &&
            p->dst->kind == AM_MASK)
            return (p->dst->mask & bit(reg)) != 0;
        RegEffect e = reg_effect(p);
        if (!e.known || (e.reads & bit(reg)) || p->opcode == OP_RTS) return false;
        if (e.writes & bit(reg)) return true;
    }
    return false;
}

}  // namespace

// A loop closed by `add.l #1,rI; cmp.l X,rI; ble head` (or blt) and
// entered past `cmp.l X,rI; bgt out` (bge), so it runs with rI <= X (< X),
// where rI (a data or address register) is read only as the index of
// `d(rB,rI.l)` operands (either order), rB and X (a data register or a
// constant) kept by the loop, the last of them (d = 0, a byte) just before
// the step, no branch leaves it but the last and rI is dead after it: a
// pointer aP = rB + rI walks the bytes (`(aP)+` for the last access,
// `d(aP)` for the others), rI becomes the end rB + X (+1 for ble) and the
// loop closes with `cmp.l rI,aP; bne head`: an iteration saves the step.
void rule_walk_bytes(const LoopRange& loop) {
    Instruction* back = loop.back;
    if (back->opcode != OP_BLE && back->opcode != OP_BLT) return;
    Instruction* test = back->prev;
    int index = test ? reg_number(test->dst) : -1;
    if (index < 0 || index == 14 || index == 15 || !is_bound_test(test, index)) return;
    Instruction* step = test->prev;
    Instruction* last = step ? step->prev : nullptr;
    if (!is_unit_step(step, index) || !last || last == loop.head || last->size != SZ_BYTE) return;
    int base = -1;
    AddrMode** walked = indexed_by(last->src, index, &base) ? &last->src : &last->dst;
    if (!indexed_by(*walked, index, &base) || base == 14 || base == 15 || node_value((*walked)->expr) != 0)
        return;
    AddrMode* other = walked == &last->src ? last->dst : last->src;
    if (other && (value_regs(other) & bit(index))) return;
    // The way in: the guard's test of the same bound.
    Instruction* guard = loop.head->prev;
    if (!guard || guard->opcode != inverse_branch(back->opcode) || !guard->prev) return;
    Instruction* entry_test = guard->prev;
    if (!is_bound_test(entry_test, index) || !operands_equal(entry_test->src, test->src)) return;
    bool calls = false;
    RegSet changed = loop_changes(loop, &calls);
    RegSet kept = bit(base) | (test->src->kind == AM_DREG ? dreg_bit(test->src->reg) : 0);
    if (changed & kept) return;
    if ((calls && (TEMP_REGS & bit(index))) || !index_only_addresses(loop, step, index, base)) return;
    if (!dead_or_restored(back, index)) return;
    int pointer = take_loop_areg(loop, bit(index) | bit(base));
    if (pointer < 0) return;
    // Before the head: aP = rB + rI, then rI = rB + X (+1).
    Instruction* head = loop.head;
    insert_before(head, new_entry(OP_LEA, SZ_NONE, copy_operand(*walked), reg_operand(pointer)));
    insert_before(head, new_entry(OP_MOVE, SZ_LONG, copy_operand(test->src), reg_operand(index)));
    insert_before(head, new_entry(OP_ADD, SZ_LONG, reg_operand(base), reg_operand(index)));
    if (back->opcode == OP_BLE)
        insert_before(head, new_entry(OP_ADD, SZ_LONG, immediate_operand(1), reg_operand(index)));
    for (Instruction* in = head; in != step; in = in->next)
        for (AddrMode** op : {&in->src, &in->dst}) {
            if (in->opcode == OP_LABEL || !*op || !is_byte_index(*op, index, base)) continue;
            AddrMode* through = areg_operand(pointer - 8);
            through->kind = AM_DISP;
            through->expr = (*op)->expr;
            *op = through;
        }
    AddrMode* stepped = areg_operand(pointer - 8);
    stepped->kind = AM_POSTINC;
    *walked = stepped;
    unlink_instruction(step);
    test->opcode = OP_CMP;
    test->src = reg_operand(index);
    test->dst = reg_operand(pointer);
    back->opcode = OP_BNE;
}
