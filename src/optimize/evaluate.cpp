// The function's own result for one argument, figured at compile time by
// running its final list on a model of the 68000: registers and a stack
// of bytes, each known or not, and the sum of the constants added to one
// global. The run gives up (no result) at anything the model does not
// follow: memory but its own stack and that add, a call but of the
// function itself, an instruction outside the few it knows, a value not
// known where an operation, an address or a branch needs it, too many
// steps or too deep a stack. What it follows it follows exactly: the
// result is what the machine would hand back in d0, for any state of the
// rest of memory and of the registers on entry.
#include <cstring>
#include <vector>
#include "optimize/flow.h"
#include "optimize/recursion.h"

namespace {

constexpr int STACK_BYTES = 4096;
constexpr int MAX_SLOTS = 32;
constexpr uint32_t ENTRY_A7 = STACK_BYTES - 4 - 4 * MAX_SLOTS;   // the return address; the slots above it
constexpr int MAX_STEPS = 20000;
constexpr int MAX_DEPTH = 64;
constexpr int RETURN_TAG = 100;                  // tags of return addresses: 100 + depth

// A register: its bytes known (bit 0 the low byte), or, when none is, the
// register it still holds unchanged from the entry (tag 1 + number; 0 for
// a value the model does not follow).
struct Reg {
    uint32_t value;
    uint8_t known;
    int tag;
};

struct Byte {
    uint8_t value;
    bool known;
    int16_t tag;   // an unknown long stored whole: its tag and the byte's place
    int8_t part;
};

struct Flags {
    bool n, z, v, c, x;
    bool known;   // false on entry and after a move of an unknown value
};

struct Machine {
    Reg reg[16];
    Byte mem[STACK_BYTES];
    Flags f;
    std::vector<const Instruction*> returns;
    bool failed;
    SelfRun* run;
    uint32_t end;   // the end of the parameter slots
};

uint32_t size_mask(int size) { return size == SZ_BYTE ? 0xffu : size == SZ_WORD ? 0xffffu : 0xffffffffu; }
uint8_t byte_mask(int size) { return size == SZ_BYTE ? 1 : size == SZ_WORD ? 3 : 15; }
uint32_t sign_bit(int size) { return size == SZ_BYTE ? 0x80u : size == SZ_WORD ? 0x8000u : 0x80000000u; }
uint32_t extend(uint32_t v, int size) {
    if (size == SZ_BYTE) return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(v)));
    if (size == SZ_WORD) return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(v)));
    return v;
}

// A place an operand names: a register (reg >= 0) or a stack address.
struct Place {
    int reg;
    uint32_t address;
    bool immediate;
    uint32_t value;
};

bool known_long(const Reg& r) { return r.known == 15; }

// The place of an operand of `size` bytes (its register moved for -(aN)
// and (aN)+): false when the model does not follow it.
bool locate(Machine& m, const AddrMode* op, int size, Place* p) {
    p->reg = -1;
    p->immediate = false;
    if (!op) return false;
    switch (op->kind) {
    case AM_DREG: p->reg = op->reg; return true;
    case AM_AREG: p->reg = 8 + op->reg; return true;
    case AM_IMM: {
        int32_t k = 0;
        if (!constant_immediate(op, &k)) return false;
        p->immediate = true;
        p->value = static_cast<uint32_t>(k);
        return true;
    }
    case AM_IND: case AM_POSTINC: case AM_PREDEC: case AM_DISP: break;
    default: return false;
    }
    Reg& base = m.reg[8 + op->reg];
    if (!known_long(base)) return false;
    uint32_t bytes = (op->reg == 7 && size == SZ_BYTE) ? 2 : static_cast<uint32_t>(size);
    uint32_t at = base.value;
    if (op->kind == AM_DISP) {
        if (!op->expr || op->expr->kind != EX_CONSTANT) return false;
        at += static_cast<uint32_t>(node_value(op->expr));
    } else if (op->kind == AM_PREDEC) {
        base.value -= bytes;
        at = base.value;
    } else if (op->kind == AM_POSTINC) {
        base.value += bytes;
    }
    // Only the stack below the parameter slots' end is the model's; a
    // word or long at an odd address is the machine's fault.
    if (at > m.end - static_cast<uint32_t>(size) || at >= STACK_BYTES) return false;
    if (size > SZ_BYTE && (at & 1)) return false;
    p->address = at;
    return true;
}

// The low `size` bytes at a place; false when not all known.
bool read(const Machine& m, const Place& p, int size, uint32_t* v) {
    if (p.immediate) {
        *v = p.value & size_mask(size);
        return true;
    }
    if (p.reg >= 0) {
        const Reg& r = m.reg[p.reg];
        if ((r.known & byte_mask(size)) != byte_mask(size)) return false;
        *v = r.value & size_mask(size);
        return true;
    }
    uint32_t x = 0;
    for (int i = 0; i < size; i++) {
        const Byte& b = m.mem[p.address + i];
        if (!b.known) return false;
        x = (x << 8) | b.value;
    }
    *v = x;
    return true;
}

void write(Machine& m, const Place& p, int size, uint32_t v) {
    if (p.reg >= 0) {
        Reg& r = m.reg[p.reg];
        uint32_t mask = size_mask(size);
        r.value = (r.value & ~mask) | (v & mask);
        r.known |= byte_mask(size);
        r.tag = 0;
        return;
    }
    for (int i = size - 1; i >= 0; i--, v >>= 8) m.mem[p.address + i] = Byte{static_cast<uint8_t>(v), true, 0, 0};
}

// A long move of what may be unknown: the tag goes along.
void move_long(Machine& m, const Place& from, const Place& to) {
    uint32_t v = 0;
    if (read(m, from, SZ_LONG, &v)) {
        write(m, to, SZ_LONG, v);
        return;
    }
    int tag = 0;
    if (from.reg >= 0) {
        if (m.reg[from.reg].known == 0) tag = m.reg[from.reg].tag;
    } else if (!from.immediate) {
        const Byte* b = &m.mem[from.address];
        tag = b[0].tag;
        for (int i = 0; i < 4; i++)
            if (b[i].known || b[i].tag != tag || b[i].part != i) tag = 0;
    }
    if (to.reg >= 0) {
        m.reg[to.reg] = Reg{0, 0, tag};
        return;
    }
    for (int i = 0; i < 4; i++)
        m.mem[to.address + i] = Byte{0, false, static_cast<int16_t>(tag), static_cast<int8_t>(i)};
}

void logic_flags(Machine& m, uint32_t r, int size) {
    r &= size_mask(size);
    m.f.n = (r & sign_bit(size)) != 0;
    m.f.z = r == 0;
    m.f.v = m.f.c = false;
    m.f.known = true;
}

// d = d + s (or d - s); the flags as add and sub set them (cmp: not X).
uint32_t add_sub(Machine& m, uint32_t d, uint32_t s, int size, bool subtract, bool set_x) {
    uint32_t mask = size_mask(size), sign = sign_bit(size);
    d &= mask;
    s &= mask;
    uint32_t r = (subtract ? d - s : d + s) & mask;
    bool sm = s & sign, dm = d & sign, rm = r & sign;
    m.f.n = rm;
    m.f.z = r == 0;
    if (subtract) {
        m.f.v = (!sm && dm && !rm) || (sm && !dm && rm);
        m.f.c = (sm && !dm) || (rm && !dm) || (sm && rm);
    } else {
        m.f.v = (sm && dm && !rm) || (!sm && !dm && rm);
        m.f.c = (sm && dm) || (!rm && dm) || (sm && !rm);
    }
    if (set_x) m.f.x = m.f.c;
    m.f.known = true;
    return r;
}

bool condition(const Flags& f, int opcode) {
    switch (opcode) {
    case OP_BEQ: return f.z;
    case OP_BNE: return !f.z;
    case OP_BLT: return f.n != f.v;
    case OP_BGE: return f.n == f.v;
    case OP_BGT: return !f.z && f.n == f.v;
    case OP_BLE: return f.z || f.n != f.v;
    case OP_BHI: return !f.c && !f.z;
    case OP_BLS: return f.c || f.z;
    case OP_BHS: return !f.c;
    case OP_BLO: return f.c;
    default: return false;
    }
}

void push_long(Machine& m, uint32_t v, bool known, int tag) {
    Reg& sp = m.reg[15];
    sp.value -= 4;
    if (sp.value < 64) {
        m.failed = true;
        return;
    }
    for (int i = 3; i >= 0; i--, v >>= 8)
        m.mem[sp.value + i] = Byte{static_cast<uint8_t>(v), known, static_cast<int16_t>(known ? 0 : tag),
                                  static_cast<int8_t>(i)};
}

// `add #k,G` or `sub #k,G` of a global by its name, of one global and
// one size in the whole run: the sum of the constants, with the flags
// then unknown (the global's value is not).
bool global_add(Machine& m, const Instruction* in) {
    int32_t k = 0;
    const ExprNode* e = in->dst->expr;
    if (!constant_immediate(in->src, &k) || !e || (e->kind != EX_NAME_ADDRESS && e->kind != EX_LABEL_ADDRESS))
        return false;
    bool subtract = in->opcode == OP_SUB || in->opcode == OP_SUBI || in->opcode == OP_SUBQ;
    if (!subtract && in->opcode != OP_ADD && in->opcode != OP_ADDI && in->opcode != OP_ADDQ) return false;
    SelfRun* run = m.run;
    if (run->place && (run->place_size != in->size || !operands_equal(run->place, in->dst))) return false;
    run->place = in->dst;
    run->place_size = in->size;
    run->delta += subtract ? 0u - static_cast<uint32_t>(k) : static_cast<uint32_t>(k);
    m.f.known = false;
    return true;
}

// An operation of two operands: add, sub, cmp, and, or, eor, move.
bool binary(Machine& m, const Instruction* in) {
    int size = in->size;
    if (in->opcode == OP_MOVEQ) size = SZ_LONG;
    if (size != SZ_BYTE && size != SZ_WORD && size != SZ_LONG) return false;
    bool to_areg = in->dst && in->dst->kind == AM_AREG;
    Place s, d;
    if (to_areg && size == SZ_BYTE) return false;
    if (in->dst && in->dst->kind == AM_ABS) return global_add(m, in);
    // A source that moves its register, read before a destination by it:
    // left to the machine.
    if (in->src && in->dst && (in->src->kind == AM_POSTINC || in->src->kind == AM_PREDEC) &&
        in->dst->kind != AM_DREG && in->dst->kind != AM_AREG && (address_regs(in->dst) & areg_bit(in->src->reg)))
        return false;
    if (!locate(m, in->src, size, &s)) return false;
    if (in->opcode == OP_MOVE && size == SZ_LONG) {
        if (!locate(m, in->dst, size, &d) || d.immediate) return false;
        uint32_t v = 0;
        bool known = read(m, s, SZ_LONG, &v);
        move_long(m, s, d);
        if (to_areg) return true;
        if (known) logic_flags(m, v, SZ_LONG);
        else m.f.known = false;
        return true;
    }
    uint32_t sv = 0;
    if (!read(m, s, size, &sv)) return false;
    if (to_areg) {
        sv = extend(sv, size);
        size = SZ_LONG;
    }
    if (in->opcode == OP_MOVEQ) sv = extend(sv, SZ_BYTE);
    if (!locate(m, in->dst, size, &d) || d.immediate) return false;
    uint32_t dv = 0;
    bool writes = in->opcode != OP_CMP && in->opcode != OP_CMPI;
    if (in->opcode != OP_MOVE && in->opcode != OP_MOVEQ && !read(m, d, size, &dv)) return false;
    uint32_t r = sv;
    switch (in->opcode) {
    case OP_MOVE: case OP_MOVEQ:
        if (!to_areg) logic_flags(m, r, size);
        break;
    case OP_ADD: case OP_ADDI: case OP_ADDQ: case OP_SUB: case OP_SUBI: case OP_SUBQ: {
        bool subtract = in->opcode == OP_SUB || in->opcode == OP_SUBI || in->opcode == OP_SUBQ;
        if (to_areg) r = subtract ? dv - sv : dv + sv;
        else r = add_sub(m, dv, sv, size, subtract, true);
        break;
    }
    case OP_CMP: case OP_CMPI: add_sub(m, dv, sv, size, true, false); break;
    case OP_AND: r = dv & sv; logic_flags(m, r, size); break;
    case OP_OR: r = dv | sv; logic_flags(m, r, size); break;
    case OP_EOR: r = dv ^ sv; logic_flags(m, r, size); break;
    default: return false;
    }
    if (to_areg && in->opcode != OP_MOVE && in->opcode != OP_ADD && in->opcode != OP_ADDQ &&
        in->opcode != OP_SUB && in->opcode != OP_SUBQ && in->opcode != OP_CMP)
        return false;
    if (writes) write(m, d, size, r);
    return true;
}

// An operation on one operand: tst, clr, neg, not, ext, swap.
bool unary(Machine& m, const Instruction* in) {
    int size = in->size;
    if (in->opcode == OP_SWAP) size = SZ_LONG;
    if (size != SZ_BYTE && size != SZ_WORD && size != SZ_LONG) return false;
    if (in->src && in->src->kind == AM_AREG) return false;
    Place p;
    if (!locate(m, in->src, size, &p) || p.immediate) return false;
    uint32_t v = 0;
    if (in->opcode == OP_CLR) {
        write(m, p, size, 0);
        logic_flags(m, 0, size);
        return true;
    }
    if (in->opcode == OP_EXT) {
        int from = size == SZ_WORD ? SZ_BYTE : SZ_WORD;
        if (p.reg < 0 || size == SZ_BYTE || !read(m, p, from, &v)) return false;
        v = extend(v, from);
    } else if (!read(m, p, size, &v)) {
        return false;
    }
    switch (in->opcode) {
    case OP_TST: logic_flags(m, v, size); return true;
    case OP_EXT: break;
    case OP_NEG: v = add_sub(m, 0, v, size, true, true); write(m, p, size, v); return true;
    case OP_NOT: v = ~v; break;
    case OP_SWAP: v = (v >> 16) | (v << 16); break;
    default: return false;
    }
    write(m, p, size, v);
    logic_flags(m, v, size);
    return true;
}

// movem.l of the save (-(a7)) or restore ((a7)+) forms.
bool movem(Machine& m, const Instruction* in) {
    if (in->size != SZ_LONG || !in->src || !in->dst) return false;
    if (in->src->kind == AM_MASK && in->dst->kind == AM_PREDEC && in->dst->reg == 7) {
        for (int r = 15; r >= 0; r--) {
            if (!(in->src->mask & (1 << (15 - r)))) continue;
            if (r == 15) return false;
            Place to{-1, m.reg[15].value - 4, false, 0};
            if (to.address < 64) return false;
            move_long(m, Place{r, 0, false, 0}, to);
            m.reg[15].value -= 4;
        }
        return true;
    }
    if (in->dst->kind == AM_MASK && in->src->kind == AM_POSTINC && in->src->reg == 7) {
        for (int r = 0; r < 16; r++) {
            if (!(in->dst->mask & (1 << r))) continue;
            if (r == 15 || m.reg[15].value > ENTRY_A7 + 4) return false;
            move_long(m, Place{-1, m.reg[15].value, false, 0}, Place{r, 0, false, 0});
            m.reg[15].value += 4;
        }
        return true;
    }
    return false;
}

// `lea d(aN),aM` of a known aN, and `pea` of a constant.
bool address(Machine& m, const Instruction* in) {
    const AddrMode* op = in->src;
    if (!op) return false;
    if (in->opcode == OP_PEA) {
        if (op->kind != AM_ABS || !op->expr || op->expr->kind != EX_CONSTANT) return false;
        push_long(m, static_cast<uint32_t>(node_value(op->expr)), true, 0);
        return !m.failed;
    }
    if (!in->dst || in->dst->kind != AM_AREG || (op->kind != AM_DISP && op->kind != AM_IND)) return false;
    const Reg& base = m.reg[8 + op->reg];
    if (!known_long(base)) return false;
    int32_t d = 0;
    if (op->kind == AM_DISP) {
        if (!op->expr || op->expr->kind != EX_CONSTANT) return false;
        d = node_value(op->expr);
    }
    m.reg[8 + in->dst->reg] = Reg{base.value + static_cast<uint32_t>(d), 15, 0};
    return true;
}

// Where a jsr or branch goes in the function, or null.
const Instruction* target_of(const Instruction* in) {
    if (in->opcode == OP_JSR && is_self_call(in)) return instruction_list.head;
    if (!in->src || in->src->kind != AM_ABS || !in->src->expr) return nullptr;
    const ExprNode* e = in->src->expr;
    if (e->kind != EX_LABEL_ADDRESS) return nullptr;
    return label_entry(node_value(e));
}

// One step from `in`: the entry to run next, or null at the end (`done`)
// or when the model stops.
const Instruction* step(Machine& m, const Instruction* in, bool* done) {
    switch (in->opcode) {
    case OP_LABEL: return in->next;
    case OP_BRA: return target_of(in);
    case OP_JSR: {
        const Instruction* to = target_of(in);
        if (!to || static_cast<int>(m.returns.size()) >= MAX_DEPTH) return nullptr;
        m.returns.push_back(in->next);
        push_long(m, 0, false, RETURN_TAG + static_cast<int>(m.returns.size()));
        m.run->calls++;
        return m.failed ? nullptr : to;
    }
    case OP_RTS: {
        Place top{-1, m.reg[15].value, false, 0};
        int tag = RETURN_TAG + static_cast<int>(m.returns.size());
        const Byte* b = &m.mem[top.address];
        for (int i = 0; i < 4; i++)
            if (b[i].known || b[i].tag != tag || b[i].part != i) return nullptr;
        m.reg[15].value += 4;
        if (m.returns.empty()) {
            *done = true;
            return nullptr;
        }
        const Instruction* back = m.returns.back();
        m.returns.pop_back();
        return back;
    }
    case OP_MOVEM: return movem(m, in) ? in->next : nullptr;
    case OP_LEA: case OP_PEA: return address(m, in) ? in->next : nullptr;
    case OP_MOVE: case OP_MOVEQ: case OP_ADD: case OP_ADDI: case OP_ADDQ: case OP_SUB: case OP_SUBI:
    case OP_SUBQ: case OP_CMP: case OP_CMPI: case OP_AND: case OP_OR: case OP_EOR:
        return binary(m, in) && !m.failed ? in->next : nullptr;
    case OP_TST: case OP_CLR: case OP_NEG: case OP_NOT: case OP_EXT: case OP_SWAP:
        return unary(m, in) ? in->next : nullptr;
    default:
        if (is_conditional_branch(in->opcode)) {
            if (in->opcode < OP_BEQ || in->opcode > OP_BLS || !m.f.known) return nullptr;
            return condition(m.f, in->opcode) ? target_of(in) : in->next;
        }
        return nullptr;
    }
}

}  // namespace

bool evaluate_self(int32_t argument, int slots, SelfRun* run) {
    static Machine m;
    *run = SelfRun{0, false, 0, 0, nullptr, 0, 0};
    m.run = run;
    if (slots < 1 || slots > MAX_SLOTS) return false;
    m.end = ENTRY_A7 + 4 + 4 * static_cast<uint32_t>(slots);
    for (int r = 0; r < 16; r++) m.reg[r] = Reg{0, 0, 1 + r};
    m.reg[15] = Reg{ENTRY_A7, 15, 0};
    for (Byte& b : m.mem) b = Byte{0, false, 0, 0};
    for (int i = 0; i < 4; i++) m.mem[ENTRY_A7 + i] = Byte{0, false, RETURN_TAG, static_cast<int8_t>(i)};
    uint32_t v = static_cast<uint32_t>(argument);
    for (int i = 3; i >= 0; i--, v >>= 8) m.mem[ENTRY_A7 + 4 + i] = Byte{static_cast<uint8_t>(v), true, 0, 0};
    m.f = Flags{false, false, false, false, false, false};
    m.returns.clear();
    m.failed = false;
    bool done = false;
    const Instruction* in = instruction_list.head;
    for (; in && run->steps < MAX_STEPS; run->steps++) in = step(m, in, &done);
    if (!done || m.failed || m.reg[15].value != ENTRY_A7 + 4) return false;
    // The registers a call keeps hold what they held on entry.
    for (int r = 3; r < 15; r++)
        if (r != 8 && r != 9 && (m.reg[r].known || m.reg[r].tag != 1 + r)) return false;
    run->result_known = known_long(m.reg[0]);
    run->result = static_cast<int32_t>(m.reg[0].value);
    return true;
}
