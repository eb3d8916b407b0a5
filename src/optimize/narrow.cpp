// Rules on the parts of data registers: a char or short in a data register
// is widened with `ext` where a wider reader needs it; an extension whose
// bits nobody reads goes, and a narrow load copied into another register
// is loaded there directly.
//
// The liveness here follows parts of registers: the low byte of a data
// register, its bits 8-15 and its upper word, and address registers whole.
// A value in a data register keeps all 32 bits, which a program may see:
// every reader reads the parts of its width, so a long move, a push, an
// add.l, a compare at .l, an index register, d0 at a return of a value
// read all of them. A copy into another data register whose flags nobody
// reads passes the parts on instead of reading them.
#include "optimize/results.h"
#include "optimize/flow.h"
#include "optimize/rules.h"

namespace {

// Bit n: the low byte of dn; 8+n: its bits 8-15; 16+n: its upper word;
// 24+n: an.
using PartSet = uint32_t;
constexpr PartSet ALL_PARTS = 0xffffffffu;

PartSet byte_part(int n) { return 1u << n; }
PartSet word_part(int n) { return 1u << (8 + n); }
PartSet upper_part(int n) { return 1u << (16 + n); }
PartSet areg_part(int n) { return 1u << (24 + n); }

// The parts of dn an operation of `size` reads or writes (an unsized one
// is a long, as moveq and swap are).
PartSet width_parts(int n, int size) {
    if (size == SZ_BYTE) return byte_part(n);
    if (size == SZ_WORD) return byte_part(n) | word_part(n);
    return byte_part(n) | word_part(n) | upper_part(n);
}

PartSet whole_dreg(int n) { return width_parts(n, SZ_LONG); }

// The parts of all of dn moved to dm (for a copy).
PartSet moved_parts(PartSet parts, int from, int to) {
    PartSet out = 0;
    for (int k = 0; k < 3; k++)
        if (parts & (1u << (8 * k + from))) out |= 1u << (8 * k + to);
    return out;
}

// What forming the operand's address reads; an index register is read
// whole (the writer uses it as a long).
PartSet address_parts(const AddrMode* op) {
    if (!op) return 0;
    switch (op->kind) {
    case AM_IND: case AM_POSTINC: case AM_PREDEC: case AM_DISP: return areg_part(op->reg);
    case AM_INDEX_D: return areg_part(op->reg) | whole_dreg(op->index_reg);
    case AM_INDEX_A: return areg_part(op->reg) | areg_part(op->index_reg);
    case AM_PCREL: return ALL_PARTS;
    default: return 0;
    }
}

// What the operand reads as a value of `size`.
PartSet value_parts(const AddrMode* op, int size) {
    if (!op) return 0;
    if (op->kind == AM_DREG) return width_parts(op->reg, size);
    if (op->kind == AM_AREG) return areg_part(op->reg);
    return address_parts(op);
}

// What the operand, as a destination of `size`, replaces (an address
// register is replaced whole, also by a word).
PartSet written_parts(const AddrMode* op, int size) {
    if (!op) return 0;
    if (op->kind == AM_DREG) return width_parts(op->reg, size);
    if (op->kind == AM_AREG) return areg_part(op->reg);
    return 0;
}

// The movem mask as parts: in the order of the 68000, reversed for the
// predecrement form.
PartSet mask_parts(const AddrMode* mask, bool reversed) {
    PartSet out = 0;
    unsigned bits = static_cast<unsigned>(mask->mask) & 0xffff;
    for (int b = 0; b < 16; b++) {
        if (!(bits & (1u << b))) continue;
        int reg = reversed ? 15 - b : b;
        out |= reg < 8 ? whole_dreg(reg) : areg_part(reg - 8);
    }
    return out;
}

bool is_areg(const AddrMode* op) { return op && op->kind == AM_AREG; }

// `muls #2^n,dN` with n from 1 to 14.
bool becomes_shift(const Instruction* in) {
    int32_t v = 0;
    return constant_immediate(in->src, &v) && multiply_becomes_shift(in, v);
}

struct PartEffect {
    bool known;
    PartSet reads;
    PartSet writes;
};

// What `in` reads and replaces, part by part. A byte operation with an
// address register is written as a word (see legalize), so it reads words.
PartEffect part_effect(const Instruction* in) {
    PartEffect e{true, 0, 0};
    int size = in->size;
    if (size == SZ_BYTE && (is_areg(in->src) || is_areg(in->dst))) size = SZ_WORD;
    switch (in->opcode) {
    case OP_MOVE:
        e.reads = value_parts(in->src, size) | address_parts(in->dst);
        e.writes = written_parts(in->dst, size);
        break;
    case OP_MOVEQ: e.writes = written_parts(in->dst, SZ_LONG); break;
    case OP_CLR:
        e.reads = address_parts(in->src);
        e.writes = written_parts(in->src, size);
        break;
    case OP_LEA:
        e.reads = address_parts(in->src);
        e.writes = written_parts(in->dst, SZ_LONG);
        break;
    case OP_PEA: e.reads = address_parts(in->src) | areg_part(7); break;
    case OP_ADD: case OP_ADDI: case OP_ADDQ: case OP_SUB: case OP_SUBI: case OP_SUBQ:
    case OP_AND: case OP_OR: case OP_EOR: case OP_CMP: case OP_CMPI:
        e.reads = value_parts(in->src, size) | value_parts(in->dst, size);
        break;
    case OP_ASL: case OP_ASR:
        if (!in->dst) e.reads = value_parts(in->src, SZ_WORD);
        else e.reads = value_parts(in->src, SZ_LONG) | value_parts(in->dst, size);
        break;
    case OP_MULS: case OP_MULU:
        // The peephole pass makes a signed multiply by 2^n a long shift,
        // which reads the whole register.
        e.reads = value_parts(in->src, SZ_WORD) | value_parts(in->dst, becomes_shift(in) ? SZ_LONG : SZ_WORD);
        e.writes = written_parts(in->dst, SZ_LONG);
        break;
    case OP_DIVS: case OP_DIVU:
        e.reads = value_parts(in->src, SZ_WORD) | value_parts(in->dst, SZ_LONG);
        e.writes = written_parts(in->dst, SZ_LONG);
        break;
    case OP_TST: case OP_NEG: case OP_NOT: e.reads = value_parts(in->src, size); break;
    case OP_SWAP: e.reads = value_parts(in->src, SZ_LONG); break;
    case OP_EXT:
        if (!in->src || in->src->kind != AM_DREG) return PartEffect{false, ALL_PARTS, 0};
        e.reads = width_parts(in->src->reg, size == SZ_LONG ? SZ_WORD : SZ_BYTE);
        e.writes = size == SZ_LONG ? upper_part(in->src->reg) : word_part(in->src->reg);
        break;
    case OP_JSR:
        if (is_switch_call(in)) return PartEffect{false, ALL_PARTS, 0};
        e.reads = address_parts(in->src) | areg_part(7);
        e.writes = whole_dreg(0) | whole_dreg(1) | whole_dreg(2) | areg_part(0) | areg_part(1);
        break;
    case OP_RTS:
        // The caller sees d3-d7 and a2-a7, and d0 when the function has a value.
        e.reads = (result_read_at_return ? whole_dreg(0) : 0) | 0xfcf8f8f8u;
        break;
    case OP_MOVEM:
        if (in->src && in->src->kind == AM_MASK) {
            bool predec = in->dst && in->dst->kind == AM_PREDEC;
            e.reads = mask_parts(in->src, predec) | address_parts(in->dst);
        } else if (in->dst && in->dst->kind == AM_MASK) {
            e.reads = address_parts(in->src);
            e.writes = mask_parts(in->dst, false);
        } else {
            return PartEffect{false, ALL_PARTS, 0};
        }
        break;
    case OP_LINK: case OP_UNLK: e.reads = areg_part(6) | areg_part(7); break;
    default: return PartEffect{false, ALL_PARTS, 0};
    }
    return e;
}

// `move.s dA,dB` whose flags nobody reads: it passes the parts of its
// width on to dB instead of reading them.
bool is_register_copy(const Instruction* in) {
    return in->opcode == OP_MOVE && in->src && in->dst && in->src->kind == AM_DREG &&
           in->dst->kind == AM_DREG && flags_unread_after(in);
}

struct Visit {
    const Instruction* label;
    PartSet parts;
};

// A walk passes at most WALK_STEPS entries, so as many labels; its table
// is a fixed one (no heap).
constexpr int WALK_STEPS = 400;

struct PartWalk {
    int budget;
    int visited;
    Visit visits[WALK_STEPS];
};

// The parts of `parts` not yet followed from this label (and marks them).
PartSet new_at_label(PartWalk& walk, const Instruction* label, PartSet parts) {
    for (int k = 0; k < walk.visited; k++) {
        Visit& v = walk.visits[k];
        if (v.label != label) continue;
        PartSet fresh = parts & ~v.parts;
        v.parts |= parts;
        return fresh;
    }
    if (walk.visited < WALK_STEPS) walk.visits[walk.visited++] = {label, parts};
    return parts;
}

// Follows the parts `parts` (the places a value lies in) from `p` along
// every path: false when one may read them, or the walk does not know.
bool unread_from(const Instruction* p, PartSet parts, PartWalk& walk, int depth) {
    while (p) {
        if (--walk.budget < 0) return false;
        if (p->opcode == OP_LABEL) {
            parts = new_at_label(walk, p, parts);
            if (!parts) return true;
            p = p->next;
            continue;
        }
        if (is_branch(p->opcode)) {
            const Instruction* target = label_entry(branch_target(p));
            if (!target) return false;
            if (p->opcode == OP_BRA) {
                p = target;
                continue;
            }
            if (depth > 16 || !unread_from(target, parts, walk, depth + 1)) return false;
            p = p->next;
            continue;
        }
        if (is_register_copy(p)) {
            PartSet width = width_parts(p->src->reg, p->size);
            PartSet moved = moved_parts(parts & width, p->src->reg, p->dst->reg);
            if (p->src->reg != p->dst->reg)
                parts = (parts & ~width_parts(p->dst->reg, p->size)) | moved;
        } else {
            PartEffect e = part_effect(p);
            if (!e.known || (e.reads & parts)) return false;
            if (p->opcode == OP_RTS) return true;
            parts &= ~e.writes;
        }
        if (!parts) return true;
        p = p->next;
    }
    return false;
}

// True when no path from after `in` reads `parts` before replacing them.
bool parts_unread_after(const Instruction* in, PartSet parts) {
    static PartWalk walk;
    walk.budget = WALK_STEPS;
    walk.visited = 0;
    return unread_from(in->next, parts, walk, 0);
}

bool is_dreg(const AddrMode* op) { return op && op->kind == AM_DREG; }

bool is_extension_of(const Instruction* in, int reg) {
    return in && in->opcode == OP_EXT && is_dreg(in->src) && in->src->reg == reg &&
           (in->size == SZ_WORD || in->size == SZ_LONG);
}

}  // namespace

// `ext.w dN` / `ext.l dN` whose bits (8-15, or the upper word) no path
// reads before they are replaced goes. Not when its flags are read.
bool rule_drop_unread_extension(Instruction* in) {
    if (in->opcode != OP_EXT || !is_dreg(in->src) || !is_extension_of(in, in->src->reg)) return false;
    int reg = in->src->reg;
    PartSet bits = in->size == SZ_LONG ? upper_part(reg) : word_part(reg);
    if (!flags_unread_after(in) || !parts_unread_after(in, bits)) return false;
    unlink_instruction(in);
    return true;
}

// `move.s X,dT; [ext.w dT; ext.l dT;] move.t dT,dV` loads into dV at once:
// `move.s X,dV; [ext dV ...]`. Only when the parts of dT the run set are
// unread afterwards and so are the parts of dV that now hold something else
// (the run's bits above t, or dV's own below t where the run left dT's);
// the flags must be unread unless the last entry of the run set them from
// the same t bits as the copy.
bool rule_load_into_target(Instruction* in) {
    if (in->opcode != OP_MOVE || !is_dreg(in->dst) || !in->src || is_areg(in->src) ||
        in->size == SZ_NONE)
        return false;
    int temp = in->dst->reg;
    Instruction* last = in->next;
    Instruction* exts[2];
    int count = 0;
    while (count < 2 && is_extension_of(last, temp)) {
        exts[count++] = last;
        last = last->next;
    }
    if (!last || last->opcode != OP_MOVE || !is_dreg(last->src) || last->src->reg != temp ||
        !is_dreg(last->dst) || last->dst->reg == temp || last->size == SZ_NONE)
        return false;
    // The parts the run sets, and the width its last entry sets the flags at.
    PartSet set = width_parts(temp, in->size);
    int flag_width = in->size;
    for (int k = 0; k < count; k++) {
        set |= exts[k]->size == SZ_LONG ? upper_part(temp) : word_part(temp);
        flag_width = exts[k]->size;
    }
    int target = last->dst->reg;
    PartSet changed = moved_parts(set ^ width_parts(temp, last->size), temp, target);
    if (flag_width != last->size && !flags_unread_after(last)) return false;
    if (!parts_unread_after(last, set)) return false;
    if (changed && !parts_unread_after(last, changed)) return false;
    in->dst = dreg_operand(target);
    for (int k = 0; k < count; k++) exts[k]->src = dreg_operand(target);
    unlink_instruction(last);
    return true;
}
