// The arguments of a call copied in place of it (-O): the operands the
// caller pushed read by the copy itself, the pushes and the pop gone.
#include "optimize/inline_arguments.h"
#include "optimize/flow.h"
#include "optimize/loops.h"
#include "driver/pools.h"
#include <utility>

namespace inlining {

// The displacement of an operand `D(a7)`, or -1.
int32_t stack_slot(const AddrMode* op) {
    int32_t offset;
    return a7_offset(op, &offset) ? offset : -1;
}

// The bytes popped right after a call (`add.w #N,a7`), or 0.
int32_t popped_bytes(const Instruction* in) {
    int32_t k;
    if (!in || (in->opcode != OP_ADD && in->opcode != OP_ADDQ) || !in->dst ||
        in->dst->kind != AM_AREG || in->dst->reg != 7 || !constant_immediate(in->src, &k))
        return 0;
    return k;
}

namespace {

// A push whose operand reads nothing the push changes.
bool plain_push(const Instruction* in) {
    return in && in->opcode == OP_MOVE && in->size == SZ_LONG && in->dst &&
           in->dst->kind == AM_PREDEC && in->dst->reg == 7 && in->src &&
           !(address_regs(in->src) & areg_bit(7)) && in->src->kind != AM_POSTINC &&
           in->src->kind != AM_PREDEC && in->src->kind != AM_PCREL;
}

}  // namespace

// The long a push pushes, as an operand reading it (`move.l S,-(a7)`,
// `pea k` or `clr.l -(a7)`), or null.
const AddrMode* pushed_value(const Instruction* in) {
    if (plain_push(in)) return in->src;
    if (!in || (in->opcode != OP_PEA && in->opcode != OP_CLR)) return nullptr;
    if (in->opcode == OP_CLR)
        return in->size == SZ_LONG && in->src && in->src->kind == AM_PREDEC && in->src->reg == 7
                   ? immediate_operand(0) : nullptr;
    if (!in->src || in->src->kind != AM_ABS || !in->src->expr) return nullptr;
    AddrMode* value = copy_operand(in->src);
    value->kind = AM_IMM;
    return value;
}

namespace {

bool in_memory(const AddrMode* op) {
    return op && op->kind != AM_DREG && op->kind != AM_AREG && op->kind != AM_IMM;
}

bool writes_memory(const Instruction* in) {
    switch (in->opcode) {
    case OP_CMP: case OP_CMPI: case OP_TST: return false;
    case OP_JSR: return true;
    case OP_CLR: case OP_NEG: case OP_NOT: case OP_EXT: case OP_SWAP: return in_memory(in->src);
    default: return in_memory(in->dst);
    }
}

bool reads_word(const Instruction* in) {
    return in->size == SZ_WORD || in->opcode == OP_MULS || in->opcode == OP_MULU ||
           in->opcode == OP_DIVS || in->opcode == OP_DIVU;
}

// Whether `in` only reads its source and takes any data operand there,
// an immediate too. A one-operand entry (clr, neg, not, tst, ext...)
// names its one operand as the source: it writes the slot, which must stay
// the copy's own, or has no immediate form.
bool reads_any_source(const Instruction* in) {
    switch (in->opcode) {
    case OP_MOVE: case OP_ADD: case OP_SUB: case OP_CMP: case OP_AND: case OP_OR:
    case OP_MULS: case OP_MULU: case OP_DIVS: case OP_DIVU:
        return true;
    default:
        return false;
    }
}

// The operand that reads the pushed S in place of the slot `op` of `in`
// (the long at 0(a7), or its low word at 2(a7), of the argument pushed
// last), or null when the form would not be a 68000 one. A test reads a
// data register or memory in place of the slot, never an immediate.
AddrMode* pushed_operand(const Instruction* in, const AddrMode* op, const AddrMode* pushed, bool word) {
    int32_t k;
    bool test = in->opcode == OP_TST && pushed->kind != AM_IMM && pushed->kind != AM_AREG;
    if (!reads_any_source(in) && !test) return nullptr;
    if (word) {
        if (pushed->kind == AM_DREG) return copy_operand(pushed);
        if (!constant_immediate(pushed, &k)) return nullptr;
        int16_t low = static_cast<int16_t>(static_cast<uint32_t>(k) & 0xffff);
        if (multiply_becomes_shift(in, low)) return nullptr;
        return immediate_operand(low);
    }
    if (in->size != SZ_LONG || reads_word(in) || op != in->src) return nullptr;
    if (pushed->kind == AM_AREG && in->opcode != OP_MOVE && in->opcode != OP_ADD &&
        in->opcode != OP_SUB && in->opcode != OP_CMP)
        return nullptr;
    return copy_operand(pushed);
}

// What an entry of a copy may change: a restore the registers of its mask
// (no return follows it in a copy).
RegSet copy_changes(const Instruction* in) {
    if (in->opcode == OP_MOVEM && in->dst && in->dst->kind == AM_MASK)
        return (static_cast<RegSet>(in->dst->mask) & ALL_REGS) | areg_bit(7);
    return regs_changed(in);
}

// The byte of the arguments operand `k` of copy entry `i` reads, or -1.
int32_t argument_slot(const std::vector<int32_t>* slots, const Instruction* in, size_t i, int k) {
    if (slots) return (*slots)[2 * i + k];
    return stack_slot(k == 0 ? in->src : in->dst);
}

}  // namespace

bool read_in_place(const std::vector<int32_t>* slots, std::vector<Instruction*>& copies,
                   const AddrMode** pushes, int count) {
    static std::vector<std::pair<AddrMode**, AddrMode*>> reads;
    // What each entry changes and whether it stores, found once.
    static std::vector<RegSet> changes;
    static std::vector<uint8_t> writes;
    reads.clear();
    changes.assign(copies.size(), 0);
    writes.assign(copies.size(), 0);
    RegSet changed = 0;
    bool stores = false;
    // After a label a slot may be read again after a branch back: what any
    // of the body changes counts there.
    RegSet changed_anywhere = 0;
    bool stores_anywhere = false;
    for (size_t i = 0; i < copies.size(); i++) {
        Instruction* in = copies[i];
        if (in->opcode == OP_LABEL) continue;
        changes[i] = copy_changes(in);
        writes[i] = writes_memory(in);
        changed_anywhere |= changes[i];
        stores_anywhere = stores_anywhere || writes[i];
    }
    for (size_t i = 0; i < copies.size(); i++) {
        Instruction* in = copies[i];
        if (in->opcode == OP_LABEL) {
            changed = changed_anywhere;
            stores = stores_anywhere;
            continue;
        }
        for (AddrMode** op : {&in->src, &in->dst}) {
            int32_t d = argument_slot(slots, in, i, op == &in->src ? 0 : 1);
            if (d < 0) continue;
            int arg = d / 4;
            bool word = d % 4 == 2;
            if (op == &in->dst || arg >= count || (d % 4 != 0 && !word) || (word && !reads_word(in)))
                return false;
            const AddrMode* pushed = pushes[arg];
            if ((changed & value_regs(pushed)) || (stores && in_memory(pushed))) return false;
            AddrMode* replaced = pushed_operand(in, *op, pushed, word);
            if (!replaced) return false;
            reads.push_back({op, replaced});
        }
        changed |= changes[i];
        stores = stores || writes[i];
    }
    for (auto& read : reads) *read.first = read.second;
    return true;
}


namespace {

// The argument slot a long store right after a call fills again for the
// next call (`move.l S,D(a7)`, S reading nothing through a7), or -1.
int32_t refilled_slot(const Instruction* in) {
    if (!in || in->opcode != OP_MOVE || in->size != SZ_LONG || !in->dst || in->dst->reg != 7 ||
        (address_regs(in->src) & areg_bit(7)) || (register_bit(in->src) & areg_bit(7)))
        return -1;
    if (in->dst->kind == AM_IND) return 0;
    return in->dst->kind == AM_DISP ? stack_slot(in->dst) : -1;
}

// The same for a fill before a call, also `clr.l D(a7)`.
int32_t filled_slot(const Instruction* in) {
    if (in && in->opcode == OP_CLR && in->size == SZ_LONG && in->src && in->src->reg == 7) {
        if (in->src->kind == AM_IND) return 0;
        return in->src->kind == AM_DISP ? stack_slot(in->src) : -1;
    }
    return refilled_slot(in);
}

}  // namespace

// The arguments of a call whose slots the stores right after it fill again
// (the pop merged into the next call's pushes): their count, when the
// stores fill every slot, the highest first; the stores in `refills`.
int refilled_arguments(const Instruction* call, Instruction** refills, int most) {
    int32_t top = refilled_slot(call->next);
    if (top < 0 || top % 4 || top / 4 >= most) return 0;
    int count = top / 4 + 1;
    Instruction* in = call->next;
    for (int i = 0; i < count; i++, in = in->next) {
        if (refilled_slot(in) != top - 4 * i) return 0;
        refills[i] = in;
    }
    return count;
}

// The arguments of a call filled just before it (see the header).
int filled_arguments(const Instruction* call, const AddrMode** values, int most) {
    constexpr int MAX_FILLS = 8;
    for (int i = 0; i < most; i++) values[i] = nullptr;
    int32_t depth = 0;   // the bytes pushed between the entry and the call
    const Instruction* in = call->prev;
    for (int n = 0; in && n < MAX_FILLS; n++, in = in->prev) {
        int32_t byte;
        const AddrMode* value = pushed_value(in);
        if (value) {
            byte = depth;
            depth += 4;
        } else {
            byte = filled_slot(in);
            if (byte < 0) break;
            value = in->opcode == OP_CLR ? immediate_operand(0) : in->src;
            if (value->kind != AM_IMM && value->kind != AM_DREG && value->kind != AM_AREG) continue;
            byte += depth;
        }
        if (byte % 4 == 0 && byte / 4 < most && !values[byte / 4]) values[byte / 4] = value;
    }
    int count = 0;
    while (count < most && values[count]) count++;
    return count;
}

}  // namespace inlining
