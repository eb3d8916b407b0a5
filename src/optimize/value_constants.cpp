// Registers read for a known constant: the constant is read in their
// place, and the entries that only formed it go.
#include "optimize/values.h"
#include <algorithm>
#include <vector>

namespace {

bool is_data_register(const AddrMode* op) { return op && op->kind == AM_DREG; }

// The width an operation reads its source at: a word for a multiply or a
// divide, its size for the others it takes an immediate in (0: none).
int source_width(const Instruction* in) {
    switch (in->opcode) {
    case OP_MULS: case OP_MULU: case OP_DIVS: case OP_DIVU: return SZ_WORD;
    case OP_MOVE: case OP_ADD: case OP_SUB: case OP_AND: case OP_OR: case OP_CMP: return in->size;
    default: return 0;
    }
}

// Sources turned into constants in this walk, whose register was read
// there for the last time: the entries that formed it may go after the
// walk (while it runs, the facts of the labels after them still count on
// them).
struct ConstantRead {
    Instruction* reader;
    int reg;
    bool itself;  // the entry itself may go (it set the flags of a decided branch)
};
std::vector<ConstantRead> constant_reads;

// An entry that only writes data or address register `reg` (not a7), from
// registers and memory it reads without stepping: it may go when nothing
// reads `reg` or its flags afterwards. Not a multiply or a divide (a
// divide by zero traps).
bool only_writes(const Instruction* in, int reg) {
    if (reg == 15 || steps_operand(in->src) || steps_operand(in->dst)) return false;
    switch (in->opcode) {
    case OP_MOVE: case OP_MOVEQ: case OP_LEA: case OP_ADD: case OP_ADDI: case OP_ADDQ:
    case OP_SUB: case OP_SUBI: case OP_SUBQ: case OP_AND: case OP_OR: case OP_EOR:
    case OP_ASL: case OP_ASR:
        return reg_number(in->dst) == reg;
    case OP_CLR: case OP_EXT: case OP_NEG: case OP_NOT: case OP_SWAP: return reg_number(in->src) == reg;
    default: return false;
    }
}

bool sets_flags(const Instruction* in) {
    if (in->opcode == OP_LEA) return false;
    const AddrMode* target = in->dst ? in->dst : in->src;
    return !(target && target->kind == AM_AREG &&
             (in->opcode == OP_MOVE || in->opcode == OP_ADD || in->opcode == OP_SUB));
}

// A local slot of the frame (below a6).
bool is_local_slot(const AddrMode* op) {
    return op->kind == AM_DISP && op->reg == 6 && op->expr && op->expr->kind == EX_CONSTANT &&
           node_value(op->expr) < 0;
}

// Whether `in` takes an address register source: a move, add, subtract
// or compare (not at byte size).
bool takes_address_source(const Instruction* in, int size) {
    if (size == SZ_BYTE) return false;
    switch (in->opcode) {
    case OP_MOVE: case OP_ADD: case OP_SUB: case OP_CMP: return true;
    default: return false;
    }
}

// A register other than a7 that was stored into local slot `op` at
// `size` and still holds it (a data register where `in` takes no address
// register), or -1. Only a stored register: a load's register may be
// folded into its one use later, which another read of it would prevent.
int register_with_place(const ValueState& s, const Instruction* in, const AddrMode* op, int size) {
    if (!is_local_slot(op)) return -1;
    bool address = takes_address_source(in, size);
    for (int i = 0; i < s.count; i++) {
        const Fact& f = s.facts[i];
        if (f.kind == FACT_PLACE && f.shift == PLACE_STORED && f.size == size && f.reg != 15 &&
            (f.reg < 8 || address) &&
            f.place->kind != AM_IMM && operands_equal(f.place, op))
            return f.reg;
    }
    return -1;
}

// `in` becomes `move.l #value,dN`: the registers it read are no longer
// read there.
void become_move(Instruction* in, int reg, int32_t value) {
    int source = in->opcode == OP_SWAP ? -1 : reg_number(in->src);
    in->opcode = OP_MOVE;
    in->size = SZ_LONG;
    in->src = immediate_operand(value);
    in->dst = dreg_operand(reg);
    constant_reads.push_back({in, reg, false});
    if (source >= 0 && source != reg && source != 15) constant_reads.push_back({in, source, false});
}

// `d(aN,rK.l)` with rK known to hold k: `d+k(aN)` when that fits.
bool fold_index(Instruction* in, AddrMode** op, const ValueState& s) {
    const AddrMode* x = *op;
    if (!x || (x->kind != AM_INDEX_D && x->kind != AM_INDEX_A) || !x->expr || x->expr->kind != EX_CONSTANT)
        return false;
    int index = x->kind == AM_INDEX_D ? x->index_reg : 8 + x->index_reg;
    int32_t k = 0;
    if (index == 15 || !register_constant(s, index, SZ_LONG, &k)) return false;
    int64_t d = static_cast<int64_t>(node_value(x->expr)) + k;
    if (d < -32768 || d > 32767) return false;
    AddrMode* folded = copy_operand(x);
    folded->kind = AM_DISP;
    folded->index_reg = 0;
    folded->expr = new_value_node(EX_CONSTANT, static_cast<int32_t>(d));
    *op = folded;
    constant_reads.push_back({in, index, false});
    return true;
}

}  // namespace

bool use_known_index(Instruction* in, const ValueState& s) {
    // No register known to hold a constant: no index to fold.
    if (!s.constants || in->opcode == OP_JMP || in->opcode == OP_JSR || in->opcode == OP_DC) return false;
    bool changed = fold_index(in, &in->src, s);
    return fold_index(in, &in->dst, s) || changed;
}

bool known_long_result(const ValueState& s, const Instruction* in, int32_t* value) {
    int32_t a = 0, b = 0;
    if (in->opcode == OP_SWAP) {
        if (!is_data_register(in->src) || !register_constant(s, in->src->reg, SZ_LONG, &a)) return false;
        uint32_t x = static_cast<uint32_t>(a);
        *value = static_cast<int32_t>((x << 16) | (x >> 16));
        return true;
    }
    bool multiply = in->opcode == OP_MULS || in->opcode == OP_MULU;
    bool divide = in->opcode == OP_DIVS || in->opcode == OP_DIVU;
    if ((!multiply && !divide) || !is_data_register(in->dst) || steps_operand(in->src) ||
        !constant_value(s, in->dst, multiply ? SZ_WORD : SZ_LONG, &a) ||
        !constant_value(s, in->src, SZ_WORD, &b))
        return false;
    bool sign = in->opcode == OP_MULS || in->opcode == OP_DIVS;
    if (multiply) {
        *value = sign ? static_cast<int32_t>(static_cast<int16_t>(a) * static_cast<int16_t>(b))
                      : static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(a)) *
                                             static_cast<uint16_t>(b));
        return true;
    }
    // A divide by zero traps, one whose quotient does not fit a word sets V
    // and leaves the register as it was: neither is figured.
    uint32_t quotient = 0, remainder = 0;
    if (sign) {
        int64_t n = a, d = static_cast<int16_t>(b);
        if (d == 0) return false;
        int64_t q = n / d;
        if (q < -32768 || q > 32767) return false;
        quotient = static_cast<uint32_t>(q);
        remainder = static_cast<uint32_t>(n % d);
    } else {
        uint32_t n = static_cast<uint32_t>(a), d = static_cast<uint16_t>(b);
        if (d == 0 || n / d > 0xffffu) return false;
        quotient = n / d;
        remainder = n % d;
    }
    *value = static_cast<int32_t>(((remainder & 0xffffu) << 16) | (quotient & 0xffffu));
    return true;
}

namespace {

[[gnu::noinline]] bool fold_figured_result(Instruction* in, const ValueState& s) {
    int32_t known = 0;
    if (in->opcode != OP_MOVE && in->opcode != OP_CLR && stored_result(s, in, &known) &&
        flags_unread_after(in)) {
        // `add.w d0,P` with P and d0 known: `move.w #result,P`.
        int source = reg_number(in->src);
        if (in->opcode == OP_NEG || in->opcode == OP_NOT) {
            in->dst = in->src;
            source = -1;
        }
        in->opcode = OP_MOVE;
        in->src = immediate_operand(known);
        if (source >= 0 && source != 15) constant_reads.push_back({in, source, false});
        return true;
    }
    if (known_long_result(s, in, &known) && flags_unread_after(in)) {
        int reg = reg_number(in->opcode == OP_SWAP ? in->src : in->dst);
        become_move(in, reg, known);
        return true;
    }
    bool unary = in->opcode == OP_NEG || in->opcode == OP_NOT;
    const AddrMode* target = unary ? in->src : in->dst;
    int reg = reg_number(target);
    int size = in->size;
    int32_t whole = 0, a = 0, b = 0;
    if (!target || reg < 0 || reg >= 8 || (!unary && !in->src) || steps_operand(in->src)) return false;
    if (size != SZ_LONG && size != SZ_WORD && size != SZ_BYTE) return false;
    if (!register_constant(s, reg, SZ_LONG, &whole) || !constant_value(s, target, size, &a)) return false;
    if (!unary && !constant_value(s, in->src, size, &b)) return false;
    uint32_t r = 0;
    if (!apply_arithmetic(in->opcode, static_cast<uint32_t>(a), static_cast<uint32_t>(b), &r) ||
        !flags_unread_after(in))
        return false;
    uint32_t mask = size == SZ_BYTE ? 0xffu : size == SZ_WORD ? 0xffffu : 0xffffffffu;
    uint32_t value = (static_cast<uint32_t>(whole) & ~mask) | (r & mask);
    become_move(in, reg, static_cast<int32_t>(value));
    return true;
}

}  // namespace

bool fold_known_result(Instruction* in, const ValueState& s) {
    // Each way below reads a constant in a register or a stored one.
    if (!figured_result_opcode(in->opcode) || (!s.constants && !(s.held & (1u << STORED_REG)))) return false;
    return fold_figured_result(in, s);
}

bool read_known_constant(Instruction* in, const ValueState& s) {
    int width = source_width(in);
    int32_t k = 0;
    if (!width || !in->src) return false;
    if (in->src->kind != AM_DREG && in->src->kind != AM_AREG && in->src->kind != AM_IMM &&
        stored_constant(s, in->src, width, &k) && !multiply_becomes_shift(in, k)) {
        in->src = immediate_operand(k);
        return true;
    }
    if (is_plain_memory(in->src) && !steps_operand(in->src)) {
        int held = register_with_place(s, in, in->src, width);
        if (held < 0) return false;
        in->src = reg_operand(held);
        return true;
    }
    int reg = reg_number(in->src);
    if (reg < 0 || reg == 15 || reg == reg_number(in->dst) || !register_constant(s, reg, width, &k) ||
        multiply_becomes_shift(in, k) || !dead_after(in, RegSet{1} << reg))
        return false;
    in->src = immediate_operand(k);
    constant_reads.push_back({in, reg, false});
    return true;
}

void note_decided_flags(Instruction* branch) {
    Instruction* setter = branch->prev;
    if (!setter || setter->opcode == OP_LABEL || is_branch(setter->opcode)) return;
    int reg = reg_number(setter->opcode == OP_CLR || setter->opcode == OP_EXT ? setter->src : setter->dst);
    if (reg >= 0 && only_writes(setter, reg)) constant_reads.push_back({setter, reg, true});
}

void drop_formers(Instruction* from, int reg) {
    int budget = 8;
    for (Instruction* p = from; p && budget-- > 0;) {
        Instruction* before = p->prev;
        if (p->opcode == OP_LABEL || is_branch(p->opcode)) return;
        RegEffect e = reg_effect(p);
        if (!e.known) return;
        RegSet bit = RegSet{1} << reg;
        if (only_writes(p, reg)) {
            if (!dead_after(p, bit) || (sets_flags(p) && !flags_unread_after(p))) return;
            bool reads_itself = (e.reads & bit) != 0;
            unlink_instruction(p);
            if (!reads_itself) return;
        } else if ((e.reads | e.writes) & bit) {
            return;
        }
        p = before;
    }
}

// The rules since may have dropped a reader: only those still in the
// list are looked at. The entries before a reader go first, then a
// setter of decided flags itself.
void drop_constant_formers() {
    if (constant_reads.empty()) return;
    auto before = [](const ConstantRead& a, const ConstantRead& b) {
        return a.reader != b.reader ? a.reader < b.reader : a.itself < b.itself;
    };
    std::sort(constant_reads.begin(), constant_reads.end(), before);
    static std::vector<const ConstantRead*> linked;
    linked.clear();
    for (Instruction* e = instruction_list.head; e; e = e->next) {
        ConstantRead key{e, 0, false};
        auto at = std::lower_bound(constant_reads.begin(), constant_reads.end(), key, before);
        for (; at != constant_reads.end() && at->reader == e; ++at) linked.push_back(&*at);
    }
    for (const ConstantRead* read : linked)
        drop_formers(read->itself ? read->reader : read->reader->prev, read->reg);
    constant_reads.clear();
}
