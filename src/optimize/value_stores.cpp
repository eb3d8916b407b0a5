// Constants stored in memory: after `move.s #k,M` (or a store of a
// register known to hold k, or `clr.s M`) the place M holds k until a
// write that may overlap it, a change of a register its address is formed
// from, or a call (for all but the private frame: value_memory.cpp). A
// load of M then gives its register the constant, and a compare or test
// of M is decided as one of the constant.
#include "optimize/values.h"

namespace {

// A place whose address is a register, a register and an index, or a
// symbol, each with a constant offset at most (reading it changes
// nothing, and its operand says the same place while its registers stay).
bool is_store_place(const AddrMode* op) {
    if (!op) return false;
    switch (op->kind) {
    case AM_IND: return true;
    case AM_DISP: case AM_INDEX_D: case AM_INDEX_A: return op->expr && op->expr->kind == EX_CONSTANT;
    case AM_ABS: return true;
    default: return false;
    }
}

// The stored constants a state keeps at most (a new one takes the place
// of the oldest): they are not to crowd out the facts of the registers.
constexpr int MAX_STORED = 6;

int stored_count(const ValueState& s) {
    if (!(s.held & (1u << STORED_REG))) return 0;
    int n = 0;
    for (int i = 0; i < s.count; i++) n += s.facts[i].kind == FACT_STORED;
    return n;
}

}  // namespace

bool stored_result(const ValueState& s, const Instruction* in, int32_t* value) {
    bool unary = in->opcode == OP_NEG || in->opcode == OP_NOT;
    const AddrMode* target = unary ? in->src : in->dst;
    int size = in->size;
    int32_t a = 0, b = 0;
    if (!is_store_place(target) || (!unary && (!in->src || steps_operand(in->src)))) return false;
    if (size != SZ_BYTE && size != SZ_WORD && size != SZ_LONG) return false;
    if (!stored_constant(s, target, size, &a) || (!unary && !constant_value(s, in->src, size, &b)))
        return false;
    uint32_t r = 0;
    if (!apply_arithmetic(in->opcode, static_cast<uint32_t>(a), static_cast<uint32_t>(b), &r)) return false;
    *value = narrow(static_cast<int32_t>(r), size);
    return true;
}

bool store_fact(const ValueState& s, const Instruction* in, Fact* out) {
    const AddrMode* place = nullptr;
    int32_t k = 0;
    int size = in->size;
    if (in->opcode == OP_MOVE && in->src && is_store_place(in->dst) &&
        constant_value(s, in->src, size, &k))
        place = in->dst;
    else if (in->opcode == OP_CLR && is_store_place(in->src))
        place = in->src;
    else if (in->opcode != OP_MOVE && in->opcode != OP_CLR && stored_result(s, in, &k))
        place = in->opcode == OP_NEG || in->opcode == OP_NOT ? in->src : in->dst;
    if (!place || (size != SZ_BYTE && size != SZ_WORD && size != SZ_LONG)) return false;
    if (s.count >= MAX_FACTS - MAX_STORED) return false;
    Fact f{};
    f.reg = STORED_REG;
    f.kind = FACT_STORED;
    f.size = static_cast<uint8_t>(size);
    f.place = place;
    f.value = narrow(k, size);
    f.deps = address_regs(place);
    *out = f;
    return true;
}

void make_room_for_store(ValueState& s) {
    if (stored_count(s) < MAX_STORED) return;
    for (int i = 0; i < s.count; i++)
        if (s.facts[i].kind == FACT_STORED) {
            for (int j = i + 1; j < s.count; j++) s.facts[j - 1] = s.facts[j];
            s.count--;
            return;
        }
}

bool stored_constant(const ValueState& s, const AddrMode* op, int size, int32_t* value) {
    if (!is_store_place(op) || !(s.held & (1u << STORED_REG))) return false;
    for (int i = 0; i < s.count; i++) {
        const Fact& f = s.facts[i];
        if (f.kind == FACT_STORED && f.size == size && operands_equal(f.place, op)) {
            *value = f.value;
            return true;
        }
    }
    return false;
}
