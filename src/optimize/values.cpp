// The facts the registers and the flags hold at each point of a function:
// what one entry does to them, what two ways into a label agree on, and
// the questions the rules ask of them.
#include "optimize/values.h"
#include "optimize/value_opcodes.h"
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace {

RegSet bit_of(int reg) { return 1u << reg; }

RegSet stepped_regs(const AddrMode* op) {
    return op && (op->kind == AM_POSTINC || op->kind == AM_PREDEC) ? areg_bit(op->reg) : 0;
}

// Whether two facts name the same value (their registers and widths
// aside; a place's width is part of its value).
bool same_value(const Fact& a, const Fact& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case FACT_CONSTANT: return a.value == b.value;
    case FACT_COPY: return a.source == b.source;
    case FACT_SHIFT: return a.source == b.source && a.shift == b.shift;
    case FACT_SUM: return a.source == b.source && a.shift == b.shift && a.value == b.value;
    case FACT_PLACE: return a.size == b.size && operands_equal(a.place, b.place);
    case FACT_STORED: return a.value == b.value && operands_equal(a.place, b.place);
    default: return false;
    }
}

bool same_fact(const Fact& a, const Fact& b) {
    return a.reg == b.reg && a.size == b.size && same_value(a, b);
}

bool same_flags(const FlagsFact& a, const FlagsFact& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == FLAGS_KNOWN) return a.bits == b.bits;
    if (a.kind == FLAGS_TEST) return a.reg == b.reg && a.size == b.size;
    return true;
}

void add_fact(ValueState& s, const Fact& f) {
    if (s.held & bit_of(f.reg))
        for (int i = 0; i < s.count; i++)
            if (same_fact(s.facts[i], f)) return;
    if (f.kind == FACT_STORED) make_room_for_store(s);
    if (s.count == MAX_FACTS) return;
    s.facts[s.count++] = f;
    s.held |= bit_of(f.reg);
    s.touched |= bit_of(f.reg) | f.deps;
    if (f.kind == FACT_CONSTANT) s.constants |= bit_of(f.reg);
}

void remove_fact(ValueState& s, int i) { s.facts[i] = s.facts[--s.count]; }

Fact make_fact(int reg, int kind, int size) {
    Fact f{};
    f.reg = static_cast<uint8_t>(reg);
    f.kind = static_cast<uint8_t>(kind);
    f.size = static_cast<uint8_t>(size);
    return f;
}

Fact constant_fact(int reg, int size, int32_t value) {
    Fact f = make_fact(reg, FACT_CONSTANT, size);
    f.value = value;
    return f;
}

Fact register_fact(int reg, int kind, int size, int source, int shift) {
    Fact f = make_fact(reg, kind, size);
    f.source = static_cast<uint8_t>(source);
    f.shift = static_cast<uint8_t>(shift);
    f.deps = bit_of(source);
    return f;
}

Fact place_fact(int reg, int size, const AddrMode* place) {
    Fact f = make_fact(reg, FACT_PLACE, size);
    f.place = place;
    f.deps = address_regs(place);
    return f;
}

// The facts that name a register of `regs` go; the registers of those
// left are gathered anew on the way.
[[gnu::always_inline]] inline void kill_registers(ValueState& s, RegSet regs) {
    if (s.touched & regs) {
        RegSet held = 0, touched = 0, constants = 0;
        for (int i = s.count - 1; i >= 0; i--) {
            RegSet named = bit_of(s.facts[i].reg) | s.facts[i].deps;
            if (named & regs) {
                // The one moved into its place has been looked at.
                remove_fact(s, i);
            } else {
                held |= bit_of(s.facts[i].reg);
                touched |= named;
                if (s.facts[i].kind == FACT_CONSTANT) constants |= bit_of(s.facts[i].reg);
            }
        }
        s.held = held;
        s.touched = touched;
        s.constants = constants;
    }
    if (s.flags.kind == FLAGS_TEST && (bit_of(s.flags.reg) & regs)) s.flags = FlagsFact{};
}

// --- one entry ----------------------------------------------------------

// 1 when an entry sets all four flags, 0 when it leaves them, -1 otherwise.
int flags_of(OpcodeRow row, const Instruction* in) {
    if (row.flags == FLAGS_SET_UNLESS_AREG) return in->dst && in->dst->kind == AM_AREG ? 0 : 1;
    return row.flags;
}

// What an entry of a followed shape changes: the registers (whole or in
// part) and the memory operand it writes, of `size` bytes (null for
// none).
struct Change {
    RegSet regs;
    const AddrMode* written;
    int size;
};

Change change_of(OpcodeRow row, const Instruction* in) {
    const AddrMode* target;
    RegSet stepped = stepped_regs(in->src);
    switch (row.shape) {
    case SHAPE_DST:
        target = in->dst;
        stepped |= stepped_regs(in->dst);
        break;
    case SHAPE_DST_REG: return {register_bit(in->dst) | stepped | stepped_regs(in->dst), nullptr, 0};
    case SHAPE_SRC: target = in->src; break;
    case SHAPE_SRC_REG: return {register_bit(in->src) | stepped, nullptr, 0};
    case SHAPE_TEST: return {stepped | stepped_regs(in->dst), nullptr, 0};
    case SHAPE_PEA: return {areg_bit(7), push_operand, SZ_LONG};
    default: return {ALL_REGS, nullptr, 0};
    }
    if (!target) return {stepped, nullptr, 0};
    switch (target->kind) {
    case AM_DREG: return {stepped | dreg_bit(target->reg), nullptr, 0};
    case AM_AREG: return {stepped | areg_bit(target->reg), nullptr, 0};
    case AM_IMM: return {stepped, nullptr, 0};
    default: return {stepped, target, in->size};
    }
}

// New facts of an entry, figured from the state before it. A fact marked
// `after` is about the registers as the entry leaves them; the others
// go when the entry changes a register they are formed from.
struct Fresh {
    int count = 0;
    Fact facts[MAX_FACTS];
    bool after[MAX_FACTS];
    void add(const Fact& f, bool is_after = false) {
        if (count == MAX_FACTS) return;
        after[count] = is_after;
        facts[count++] = f;
    }
};

// `move.s src,reg`: what src holds, reg holds now (and a register source
// holds what reg holds).
void derive_load(const ValueState& s, int reg, const AddrMode* src, int size, Fresh& out) {
    int32_t k = 0;
    if (constant_immediate(src, &k)) {
        out.add(constant_fact(reg, size, k));
        return;
    }
    if (src->kind == AM_IMM) {
        if (size == SZ_LONG) out.add(place_fact(reg, size, src));
        return;
    }
    if (is_plain_memory(src)) {
        out.add(place_fact(reg, size, src));
        if (stored_constant(s, src, size, &k)) out.add(constant_fact(reg, size, k));
        return;
    }
    int q = reg_number(src);
    if (q < 0 || (q >= 8 && size == SZ_BYTE)) return;
    out.add(register_fact(reg, FACT_COPY, size, q, 0));
    out.add(register_fact(q, FACT_COPY, size, reg, 0), true);
    if (!(s.held & bit_of(q))) return;
    for (int i = 0; i < s.count; i++) {
        Fact g = s.facts[i];
        if (g.reg != q || g.size < size || (g.kind == FACT_PLACE && g.size != size)) continue;
        // Another register's copy is found through the copy of q itself.
        if (g.kind == FACT_COPY) continue;
        g.reg = static_cast<uint8_t>(reg);
        g.size = static_cast<uint8_t>(size);
        out.add(g);
    }
}

int32_t shifted(int32_t value, int shift) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) << shift);
}

// `asl.l #k,dN`: a copy or a shift of a register becomes a longer shift.
void derive_shift(const ValueState& s, const Instruction* in, Fresh& out) {
    int32_t k = 0;
    int reg = reg_number(in->dst);
    if (in->size != SZ_LONG || reg < 0 || reg >= 8 || !constant_immediate(in->src, &k) || k < 1 ||
        k > 31 || !(s.held & bit_of(reg)))
        return;
    for (int i = 0; i < s.count; i++) {
        const Fact& f = s.facts[i];
        if (f.reg != reg || f.size != SZ_LONG) continue;
        if (f.kind == FACT_COPY) out.add(register_fact(reg, FACT_SHIFT, SZ_LONG, f.source, k));
        if (f.kind == FACT_SHIFT && f.shift + k < 32)
            out.add(register_fact(reg, FACT_SHIFT, SZ_LONG, f.source, f.shift + k));
        if (f.kind == FACT_CONSTANT) out.add(constant_fact(reg, SZ_LONG, shifted(f.value, k)));
    }
}

// `add.l rP,R` on a copy or a shift of a register: a scaled sum (the
// address of an element).
void derive_sum(const ValueState& s, const Instruction* in, Fresh& out) {
    int reg = reg_number(in->dst);
    int addend = reg_number(in->src);
    if (in->opcode != OP_ADD || in->size != SZ_LONG || reg < 0 || addend < 0 || addend == reg ||
        !(s.held & bit_of(reg)))
        return;
    for (int i = 0; i < s.count; i++) {
        const Fact& f = s.facts[i];
        if (f.reg != reg || f.size != SZ_LONG || (f.kind != FACT_COPY && f.kind != FACT_SHIFT)) continue;
        if (f.source == addend) continue;
        Fact sum = register_fact(reg, FACT_SUM, SZ_LONG, f.source, f.kind == FACT_SHIFT ? f.shift : 0);
        sum.value = addend;
        sum.deps |= bit_of(addend);
        out.add(sum);
    }
}

// Arithmetic on a constant with a constant gives a constant (in the low
// bytes of its width, for a data register; an address register takes a
// word source sign-extended and is changed whole).
void derive_arithmetic(const ValueState& s, const Instruction* in, Fresh& out) {
    bool unary = in->opcode == OP_NEG || in->opcode == OP_NOT;
    const AddrMode* target = unary ? in->src : in->dst;
    int reg = reg_number(target);
    // The target is a register known to hold a constant (the quick test).
    if (reg < 0 || !(s.constants & bit_of(reg))) return;
    int size = in->size;
    int32_t a = 0, b = 0;
    if (reg >= 8 && size != SZ_LONG) return;
    if (size != SZ_LONG && size != SZ_WORD && size != SZ_BYTE) return;
    if (!known_constant(s, target, size, &a)) return;
    if (!unary && !known_constant(s, in->src, size, &b)) return;
    uint32_t r = 0;
    if (!apply_arithmetic(in->opcode, static_cast<uint32_t>(a), static_cast<uint32_t>(b), &r)) return;
    out.add(constant_fact(reg, size, narrow(static_cast<int32_t>(r), size)));
}

// `ext.w` or `ext.l` of a known byte or word: a known word or long.
void derive_extension(const ValueState& s, const Instruction* in, Fresh& out) {
    int reg = reg_number(in->src);
    int32_t k = 0;
    if (reg < 0 || reg >= 8) return;
    int from = in->size == SZ_LONG ? SZ_WORD : SZ_BYTE;
    if ((in->size == SZ_LONG || in->size == SZ_WORD) && register_constant(s, reg, from, &k))
        out.add(constant_fact(reg, in->size, k));
}

// A read-modify-write of a place holding a stored constant leaves one.
void derive_stored(const ValueState& s, const Instruction* in, Fresh& out) {
    Fact stored;
    if ((s.held & bit_of(STORED_REG)) && store_fact(s, in, &stored)) out.add(stored);
}

void derive(const ValueState& s, const Instruction* in, Fresh& out) {
    switch (in->opcode) {
    case OP_MOVE: case OP_MOVEQ: {
        int size = in->opcode == OP_MOVEQ ? SZ_LONG : in->size;
        int reg = reg_number(in->dst);
        if (reg >= 0) {
            if (reg < 8 || size == SZ_LONG) derive_load(s, reg, in->src, size, out);
            return;
        }
        int q = reg_number(in->src);
        if (q >= 0 && is_plain_memory(in->dst) && !(q >= 8 && size == SZ_BYTE)) {
            Fact stored = place_fact(q, size, in->dst);
            stored.shift = PLACE_STORED;
            out.add(stored);
        }
        Fact stored;
        if (store_fact(s, in, &stored)) out.add(stored);
        return;
    }
    case OP_CLR: {
        if (reg_number(in->src) >= 0 && reg_number(in->src) < 8)
            out.add(constant_fact(reg_number(in->src), in->size, 0));
        Fact stored;
        if (store_fact(s, in, &stored)) out.add(stored);
        return;
    }
    case OP_ASL: derive_shift(s, in, out); return;
    case OP_ADD:
        derive_sum(s, in, out);
        derive_arithmetic(s, in, out);
        derive_stored(s, in, out);
        return;
    case OP_EXT: derive_extension(s, in, out); return;
    case OP_MULS: case OP_MULU: case OP_DIVS: case OP_DIVU: case OP_SWAP: {
        int32_t k = 0;
        int reg = reg_number(in->opcode == OP_SWAP ? in->src : in->dst);
        if (reg >= 0 && known_long_result(s, in, &k)) out.add(constant_fact(reg, SZ_LONG, k));
        return;
    }
    default:
        derive_arithmetic(s, in, out);
        derive_stored(s, in, out);
        return;
    }
}

bool is_self_move(const Instruction* in) {
    return in->opcode == OP_MOVE && reg_number(in->src) >= 0 &&
           reg_number(in->src) == reg_number(in->dst);
}

FlagsFact known_flags(int bits) { return FlagsFact{FLAGS_KNOWN, static_cast<uint8_t>(bits), 0, 0}; }

// Whether register `reg` may hold a constant at all (the quick test
// before the facts are looked through).
bool may_hold_constant(const ValueState& s, int reg) {
    return reg >= 0 && (s.constants & bit_of(reg));
}

FlagsFact test_flags(const ValueState& s, int reg, int size) {
    int32_t v = 0;
    if (may_hold_constant(s, reg) && register_constant(s, reg, size, &v))
        return known_flags((v == 0 ? FLAG_Z : 0) | (v < 0 ? FLAG_N : 0));
    return FlagsFact{FLAGS_TEST, 0, static_cast<uint8_t>(reg), static_cast<uint8_t>(size)};
}

// The flags of `cmp.s src,dst`: those of dst - src at the width.
int compare_bits(int32_t dst, int32_t src, int size) {
    uint32_t mask = size == SZ_BYTE ? 0xffu : size == SZ_WORD ? 0xffffu : 0xffffffffu;
    uint32_t sign = (mask >> 1) + 1;
    uint32_t d = static_cast<uint32_t>(dst) & mask;
    uint32_t s = static_cast<uint32_t>(src) & mask;
    uint32_t r = (d - s) & mask;
    int bits = 0;
    if (r == 0) bits |= FLAG_Z;
    if (r & sign) bits |= FLAG_N;
    if (d < s) bits |= FLAG_C;
    if ((d ^ s) & (d ^ r) & sign) bits |= FLAG_V;
    return bits;
}

bool is_dreg(const AddrMode* op) { return op && op->kind == AM_DREG; }

}  // namespace

// Whether an entry sets all four flags (1), leaves them (0), or does
// something else with them (-1).
int flags_action(const Instruction* in) { return flags_of(opcode_row(in->opcode), in); }

// --- queries --------------------------------------------------------------

void clear_values(ValueState& state) {
    state.count = 0;
    state.flags = FlagsFact{};
    state.held = state.touched = state.constants = 0;
}

// Everything before the facts goes in one block.
static_assert(std::is_trivially_copyable_v<ValueState> && std::is_standard_layout_v<ValueState>);
void copy_values(ValueState& to, const ValueState& from) {
    std::memcpy(&to, &from, offsetof(ValueState, facts));
    for (int i = 0; i < from.count; i++) to.facts[i] = from.facts[i];
}

void entry_values(ValueState& state) {
    state.reached = true;
    clear_values(state);
}

bool constant_value(const ValueState& state, const AddrMode* op, int size, int32_t* value) {
    return known_constant(state, op, size, value);
}

bool register_constant(const ValueState& state, int reg, int size, int32_t* value) {
    if (reg < 0 || !(state.constants & bit_of(reg))) return false;
    for (int i = 0; i < state.count; i++) {
        const Fact& f = state.facts[i];
        if (f.reg == reg && f.kind == FACT_CONSTANT && f.size >= size) {
            *value = narrow(f.value, size);
            return true;
        }
    }
    return false;
}

// Two registers agree in their low `size` bytes.
static bool registers_agree(const ValueState& state, int a, int b, int size) {
    if (a == b) return true;
    for (int i = 0; i < state.count; i++) {
        const Fact& f = state.facts[i];
        if (f.size < size || (f.reg != a && f.reg != b)) continue;
        int other = f.reg == a ? b : a;
        if (f.kind == FACT_COPY && f.source == other) return true;
        for (int j = 0; j < state.count; j++) {
            const Fact& g = state.facts[j];
            if (g.reg != other || g.size < size) continue;
            if (f.kind == FACT_CONSTANT && g.kind == FACT_CONSTANT) {
                if (narrow(f.value, size) == narrow(g.value, size)) return true;
            } else if (same_value(f, g)) {
                return true;
            }
        }
    }
    return false;
}

bool value_held(const ValueState& state, int reg, const AddrMode* op, int size) {
    if (!op || (reg >= 8 && size != SZ_LONG)) return false;
    int32_t k = 0;
    if (constant_immediate(op, &k)) {
        int32_t v = 0;
        return register_constant(state, reg, size, &v) &&
               v == narrow(k, size);
    }
    int q = reg_number(op);
    if (q >= 0) return registers_agree(state, reg, q, size);
    if (op->kind != AM_IMM && !is_plain_memory(op)) return false;
    int32_t stored = 0, held = 0;
    if (stored_constant(state, op, size, &stored) && register_constant(state, reg, size, &held) &&
        stored == held)
        return true;
    for (int i = 0; i < state.count; i++) {
        const Fact& f = state.facts[i];
        if (f.reg == reg && f.kind == FACT_PLACE && f.size == size && operands_equal(f.place, op))
            return true;
    }
    return false;
}

static bool is_scaled(const Fact& f, int source, int shift, int addend) {
    if (f.size != SZ_LONG || f.source != source || f.shift != shift) return false;
    if (addend < 0) return f.kind == FACT_SHIFT;
    return f.kind == FACT_SUM && f.value == addend;
}

bool holds_scaled(const ValueState& state, int reg, int source, int shift, int addend) {
    for (int i = 0; i < state.count; i++)
        if (state.facts[i].reg == reg && is_scaled(state.facts[i], source, shift, addend)) return true;
    return false;
}

int register_with_scaled(const ValueState& state, int reg, int source, int shift, int addend) {
    for (int i = 0; i < state.count; i++)
        if (state.facts[i].reg != reg && is_scaled(state.facts[i], source, shift, addend))
            return state.facts[i].reg;
    return -1;
}

// The body of flags_set_by, inlined into the walk.
[[gnu::always_inline]] inline FlagsFact flags_of_entry(const ValueState& s, const Instruction* in) {
    int size = in->opcode == OP_MOVEQ ? SZ_LONG : in->size;
    int32_t a = 0, b = 0;
    switch (in->opcode) {
    case OP_MOVE: case OP_MOVEQ:
        if (!in->dst || in->dst->kind == AM_AREG) break;
        if (size == SZ_BYTE && in->src && in->src->kind == AM_AREG) break;
        if (known_constant(s, in->src, size, &a))
            return known_flags((a == 0 ? FLAG_Z : 0) | (a < 0 ? FLAG_N : 0));
        if (is_dreg(in->dst)) return FlagsFact{FLAGS_TEST, 0, in->dst->reg, static_cast<uint8_t>(size)};
        if (is_dreg(in->src)) return test_flags(s, in->src->reg, size);
        break;
    case OP_TST:
        if (is_dreg(in->src)) return test_flags(s, in->src->reg, size);
        if (known_constant(s, in->src, size, &a))
            return known_flags((a == 0 ? FLAG_Z : 0) | (a < 0 ? FLAG_N : 0));
        break;
    case OP_CMP: case OP_CMPI:
        // A compare with an address register compares all 32 bits.
        if (in->dst && in->dst->kind == AM_AREG && size != SZ_LONG) break;
        if (known_constant(s, in->src, size, &a) && known_constant(s, in->dst, size, &b))
            return known_flags(compare_bits(b, a, size));
        if (constant_immediate(in->src, &a) && a == 0 && is_dreg(in->dst))
            return test_flags(s, in->dst->reg, size);
        break;
    case OP_CLR: return known_flags(FLAG_Z);
    case OP_AND: case OP_OR: case OP_EOR:
        if (is_dreg(in->dst)) return FlagsFact{FLAGS_TEST, 0, in->dst->reg, static_cast<uint8_t>(size)};
        break;
    case OP_NOT: case OP_EXT:
        if (is_dreg(in->src)) return FlagsFact{FLAGS_TEST, 0, in->src->reg, static_cast<uint8_t>(size)};
        break;
    case OP_SWAP:
        if (is_dreg(in->src)) return FlagsFact{FLAGS_TEST, 0, in->src->reg, SZ_LONG};
        break;
    default: break;
    }
    return FlagsFact{};
}

FlagsFact flags_set_by(const ValueState& s, const Instruction* in) { return flags_of_entry(s, in); }

// The flags as known outright where the tested register holds a constant.
FlagsFact effective_flags(const ValueState& state, const FlagsFact& flags) {
    if (flags.kind == FLAGS_TEST) return test_flags(state, flags.reg, flags.size);
    return flags;
}

bool flags_equal(const FlagsFact& a, const FlagsFact& b) {
    return a.kind != FLAGS_UNKNOWN && same_flags(a, b);
}

namespace {
Fresh fresh;  // the new facts of the entry value_transfer is at
}  // namespace

void value_transfer(ValueState& s, const Instruction* in) {
    if (!s.reached) return;
    OpcodeRow row = opcode_row(in->opcode);
    if (row.shape == SHAPE_UNFOLLOWED) {
        if (in->opcode == OP_RTS || in->opcode == OP_JMP ||
            (in->opcode == OP_JSR && is_switch_call(in))) {
            s.reached = false;
            clear_values(s);
        } else if (in->opcode == OP_JSR) {
            kill_registers(s, TEMP_REGS);
            kill_memory_at_call(s);
            s.flags = FlagsFact{};
        } else {
            clear_values(s);
        }
        return;
    }
    // A destination-changing shape without a destination is not followed.
    if ((row.shape == SHAPE_DST || row.shape == SHAPE_DST_REG) && !in->dst) {
        clear_values(s);
        return;
    }
    int action = flags_of(row, in);
    FlagsFact flags = action == 1 ? flags_of_entry(s, in) : FlagsFact{};
    Change change = change_of(row, in);
    RegSet changed = change.regs;
    int size = change.size;
    const AddrMode* written = change.written;
    // A test, a compare, a self move: the flags alone change.
    if ((!changed && !written) || is_self_move(in)) {
        if (action == 1) s.flags = flags;
        return;
    }
    fresh.count = 0;
    derive(s, in, fresh);
    if (changed) kill_registers(s, changed);
    if (written) kill_memory(s, written, size);
    for (int i = 0; i < fresh.count; i++)
        if (fresh.after[i] || !(fresh.facts[i].deps & changed)) add_fact(s, fresh.facts[i]);
    if (action == 1) s.flags = flags;
}

bool value_meet(ValueState& into, const ValueState& from) {
    if (!from.reached) return false;
    if (!into.reached) {
        copy_values(into, from);
        return true;
    }
    bool changed = false;
    for (int i = into.count - 1; i >= 0; i--) {
        bool found = false;
        for (int j = 0; j < from.count && !found; j++) found = same_fact(into.facts[i], from.facts[j]);
        if (!found) {
            remove_fact(into, i);
            changed = true;
        }
    }
    if (into.flags.kind != FLAGS_UNKNOWN && !same_flags(into.flags, from.flags)) {
        into.flags = FlagsFact{};
        changed = true;
    }
    return changed;
}
