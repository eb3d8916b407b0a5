// Self tail calls as loops: in a function without a frame, `jsr self`
// followed only by the pop of its arguments, the restore of the saved
// registers and `rts` hands back what the call hands back. The arguments
// are then stored into the function's own parameter slots (C's parameters
// belong to the callee, whose slots these are) and the code branches back
// to the entry, after the register save.
#include <cstring>
#include "driver/pools.h"
#include "optimize/flow.h"
#include "optimize/recursion.h"


namespace {

constexpr int MAX_ARGUMENT_CODE = 24;  // entries before the call looked at
constexpr int MAX_SLOTS = 32;

// `add #n,a7` with n > 0: n, else 0.
int32_t popped_bytes(const Instruction* in) {
    if (!in || (in->opcode != OP_ADD && in->opcode != OP_ADDQ && in->opcode != OP_ADDI) ||
        !is_a7(in->dst))
        return 0;
    int32_t n = 0;
    return constant_immediate(in->src, &n) && n > 0 ? n : 0;
}

int mask_bytes(const AddrMode* mask, int size) {
    int n = 0;
    for (intptr_t m = mask->mask & 0xffff; m; m &= m - 1) n++;
    return n * size;
}

// `movem.l regs,-(a7)`: the bytes saved, else 0.
int32_t saved_bytes(const Instruction* in) {
    if (!in || in->opcode != OP_MOVEM || in->size != SZ_LONG || !in->src || !in->dst ||
        in->src->kind != AM_MASK || in->dst->kind != AM_PREDEC || in->dst->reg != 7)
        return 0;
    return mask_bytes(in->src, SZ_LONG);
}

// `movem.l (a7)+,regs`: the bytes restored, else 0.
int32_t restored_bytes(const Instruction* in) {
    if (!in || in->opcode != OP_MOVEM || in->size != SZ_LONG || !in->src || !in->dst ||
        in->dst->kind != AM_MASK || in->src->kind != AM_POSTINC || in->src->reg != 7)
        return 0;
    return mask_bytes(in->dst, SZ_LONG);
}

Instruction* skip_labels(Instruction* in) {
    while (in && in->opcode == OP_LABEL) in = in->next;
    return in;
}

// Whether only `add #block,a7`, the restore of `saved` bytes and `rts`
// follow the call (labels between them are passed); the bytes popped in
// *block.
bool returns_after(const Instruction* call, int32_t saved, int32_t* block) {
    Instruction* e = skip_labels(call->next);
    *block = popped_bytes(e);
    if (*block) e = skip_labels(e->next);
    if (saved) {
        if (restored_bytes(e) != saved) return false;
        e = skip_labels(e->next);
    }
    return e && e->opcode == OP_RTS;
}

// The function's top: where the branch back goes, after the register save.
struct Top {
    Instruction* save;  // the save, or null
    int32_t saved;      // its bytes
    int label;          // the label there, -1 until made
};

// Whether the code from `first` on sets the flags before it reads them
// (the entry reads none: it runs after any call).
bool sets_flags_first(const Instruction* first) {
    for (int k = 0; first && k < 6; first = first->next, k++) {
        switch (first->opcode) {
        case OP_LABEL: case OP_LEA: case OP_PEA: case OP_MOVEM: continue;
        case OP_MOVE:
            if (first->dst && first->dst->kind == AM_AREG) continue;
            return true;
        case OP_MOVEQ: case OP_TST: case OP_CMP: case OP_CMPI: case OP_CLR: return true;
        default: return false;
        }
    }
    return false;
}

// Whether `regs` hold nothing the code at the top reads.
bool dead_at_top(const Top& top, RegSet regs) {
    if (top.save) return dead_after(top.save, regs);
    const Instruction* head = skip_labels(instruction_list.head);
    if (!head) return false;
    RegEffect e = reg_effect(head);
    if (!e.known || (e.reads & regs)) return false;
    return (e.writes & regs) == regs || dead_after(head, regs & ~e.writes);
}

// Where a7 points in an operand of the argument code.
enum Ref { REF_NONE, REF_PARAMETER, REF_ARGUMENT, REF_BAD };

// The call and its argument block: `depth` bytes pushed since the entry
// at the jsr, the top `block` of them its arguments.
struct Site {
    Instruction* call;
    int32_t depth;
    int32_t block;
};

// What an operand of an entry run at `depth` names: a parameter slot or an
// argument slot of the call (its number in *index), nothing of the stack,
// or stack the rule does not follow. Offsets are taken from the entry's
// a7, where the return address is: parameter i at 4 + 4i.
Ref stack_ref(const AddrMode* op, int32_t depth, int size, const Site& site, int* index) {
    if (!op || op->kind == AM_PCREL || op->kind == AM_IMM || op->kind == AM_ABS ||
        op->kind == AM_MASK || !(value_regs(op) & areg_bit(7)))
        return REF_NONE;
    if (op->reg != 7 || size <= 0) return REF_BAD;
    int32_t e;
    if (op->kind == AM_PREDEC && size == SZ_LONG) e = -(depth + 4);
    else if (op->kind == AM_IND) e = -depth;
    else if (op->kind == AM_DISP && op->expr && op->expr->kind == EX_CONSTANT) e = node_value(op->expr) - depth;
    else return REF_BAD;
    if (e >= 4) {
        *index = (e - 4) / 4;
        bool inside = (e - 4) % 4 + size <= 4;
        return inside && *index < MAX_SLOTS ? REF_PARAMETER : REF_BAD;
    }
    int32_t k = e + site.depth;
    if (k < 0 || k >= site.block || k % 4 || size != SZ_LONG) return REF_BAD;
    *index = k / 4;
    return REF_ARGUMENT;
}

// An entry of the argument code: the argument slot it defines or updates
// (-1: none) and the parameter slots it names.
struct ArgEntry {
    Instruction* in;
    int32_t depth;
    int slot;
    bool defines;
    uint32_t parameters;
    int32_t entry_offset[2];  // src, dst: offset from the entry's a7 when a parameter
};

struct ArgumentCode {
    ArgEntry entries[MAX_ARGUMENT_CODE];
    int count;
    int pushes;
};

// An entry that may stand in the argument code: no label, transfer,
// call, save or a7 moved otherwise than by a push.
bool plain_entry(const Instruction* in) {
    switch (in->opcode) {
    case OP_LABEL: case OP_JSR: case OP_RTS: case OP_MOVEM: case OP_LINK: case OP_UNLK:
    case OP_DC: case OP_JMP: case OP_LEA:
        return false;
    default: break;
    }
    if (is_branch(in->opcode) || is_a7(in->src) || is_a7(in->dst)) return false;
    // A push of a constant or an address by name.
    if (in->opcode == OP_PEA) return in->src && in->src->kind == AM_ABS;
    // a7 moved by a long push alone.
    for (const AddrMode* op : {in->src, in->dst})
        if (op && op->reg == 7 && (op->kind == AM_POSTINC || op->kind == AM_PREDEC) &&
            !(op == in->dst && op->kind == AM_PREDEC && in->opcode == OP_MOVE && in->size == SZ_LONG))
            return false;
    return reg_effect(in).known;
}

// A long update in place: add, subtract, and, or, eor with an immediate or
// a data register, neg, not.
bool is_update(const Instruction* in) {
    if (in->size != SZ_LONG) return false;
    switch (in->opcode) {
    case OP_NEG: case OP_NOT: return true;
    case OP_ADD: case OP_ADDI: case OP_ADDQ: case OP_SUB: case OP_SUBI: case OP_SUBQ:
    case OP_AND: case OP_OR:
        return in->src && (in->src->kind == AM_IMM || in->src->kind == AM_DREG);
    case OP_EOR: return constant_immediate(in->src) || (in->src && in->src->kind == AM_DREG);
    default: return false;
    }
}

// The operand an update or definition writes.
AddrMode** written_operand(Instruction* in) {
    return in->opcode == OP_NEG || in->opcode == OP_NOT || in->opcode == OP_CLR ? &in->src : &in->dst;
}

// The bytes an operand of `in` reads or writes: the source of a multiply
// or divide is a word.
int operand_size(const Instruction* in, bool source) {
    switch (in->opcode) {
    case OP_MOVEQ: return SZ_LONG;
    case OP_MULS: case OP_MULU: case OP_DIVS: case OP_DIVU: return source ? SZ_WORD : SZ_LONG;
    default: return in->size;
    }
}

// Reads one entry of the argument code; false when it names the stack in
// a way the rule does not follow. `defined` collects the slots defined.
bool read_entry(ArgEntry& a, const Site& site, uint32_t* defined) {
    Instruction* in = a.in;
    a.slot = -1;
    a.defines = false;
    a.parameters = 0;
    a.entry_offset[0] = a.entry_offset[1] = 0;
    bool pea = in->opcode == OP_PEA;
    if (pea && (!in->src || in->src->kind != AM_ABS)) return false;
    AddrMode** written = written_operand(in);
    int n = 0;
    for (AddrMode** op : {&in->src, &in->dst}) {
        int index = -1;
        int size = operand_size(in, op == &in->src);
        Ref ref = pea && op == &in->src ? REF_NONE : stack_ref(*op, a.depth, size, site, &index);
        if (ref == REF_BAD) return false;
        if (ref == REF_PARAMETER) {
            a.parameters |= 1u << index;
            a.entry_offset[n] = (*op)->kind == AM_IND ? -a.depth : node_value((*op)->expr) - a.depth;
        } else if (ref == REF_ARGUMENT) {
            if (op != written || a.slot >= 0) return false;
            a.slot = index;
        }
        n++;
    }
    if (pea) {
        int index = -1;
        if (stack_ref(push_operand, a.depth, SZ_LONG, site, &index) != REF_ARGUMENT) return false;
        a.slot = index;
    }
    if (a.slot < 0) return !(in->dst && in->dst->kind == AM_PREDEC && in->dst->reg == 7);
    a.defines = pea || (in->size == SZ_LONG && (in->opcode == OP_MOVE || in->opcode == OP_CLR));
    if (a.defines) {
        if (*defined & (1u << a.slot)) return false;
        *defined |= 1u << a.slot;
        return true;
    }
    return is_update(in) && (*defined & (1u << a.slot));
}

// The argument code before the call: the entries back to the first one
// that is not plain, with the depth before each.
bool read_argument_code(const Site& site, ArgumentCode& code, uint32_t* defined) {
    Instruction* first = site.call;
    int count = 0;
    while (first->prev && plain_entry(first->prev) && count < MAX_ARGUMENT_CODE) {
        first = first->prev;
        count++;
    }
    code.count = 0;
    code.pushes = 0;
    for (Instruction* e = first; e != site.call; e = e->next)
        if (e->opcode == OP_PEA || (e->dst && e->dst->kind == AM_PREDEC && e->dst->reg == 7))
            code.pushes++;
    int32_t depth = site.depth - 4 * code.pushes;
    *defined = 0;
    for (Instruction* e = first; e != site.call; e = e->next) {
        ArgEntry& a = code.entries[code.count++];
        a.in = e;
        a.depth = depth;
        if (!read_entry(a, site, defined)) return false;
        if (e->opcode == OP_PEA || (e->dst && e->dst->kind == AM_PREDEC && e->dst->reg == 7)) depth += 4;
    }
    return true;
}

// Whether the definition of slot k copies parameter k itself.
bool copies_itself(const ArgEntry& a) {
    return a.in->opcode == OP_MOVE && a.in->size == SZ_LONG && a.parameters == (1u << a.slot) &&
           a.entry_offset[0] == 4 + 4 * a.slot && a.in->src->kind != AM_PREDEC;
}

// Whether slot k, written in place into parameter k from its first kept
// entry on, would change what a later entry of another slot reads.
bool needs_temporary(const ArgumentCode& code, int k) {
    int from = -1;
    for (int i = 0; i < code.count && from < 0; i++) {
        const ArgEntry& a = code.entries[i];
        if (a.slot == k && !(a.defines && copies_itself(a))) from = i;
    }
    if (from < 0) return false;
    for (int i = from + 1; i < code.count; i++)
        if (code.entries[i].slot != k && (code.entries[i].parameters & (1u << k))) return true;
    return false;
}

// The data register whose value slot k takes when its only entry is
// `move.l dX,slot` and no later entry writes dX: the value stays there
// until it is stored. -1 otherwise.
int kept_register(const ArgumentCode& code, int k) {
    int at = -1;
    for (int i = 0; i < code.count; i++)
        if (code.entries[i].slot == k) {
            if (at >= 0) return -1;
            at = i;
        }
    if (at < 0) return -1;
    const Instruction* define = code.entries[at].in;
    if (define->opcode != OP_MOVE || !define->src || define->src->kind != AM_DREG) return -1;
    RegSet reg = dreg_bit(define->src->reg);
    for (int i = at + 1; i < code.count; i++) {
        const Instruction* e = code.entries[i].in;
        if ((reg_effect(e).writes | register_bit(e->dst) | register_bit(e->src)) & reg) return -1;
    }
    return define->src->reg;
}

// The registers the argument code names.
RegSet named_regs(const ArgumentCode& code) {
    RegSet regs = 0;
    for (int i = 0; i < code.count; i++) {
        RegEffect e = reg_effect(code.entries[i].in);
        regs |= e.reads | e.writes | value_regs(code.entries[i].in->src) | value_regs(code.entries[i].in->dst);
    }
    return regs;
}

// The rewrite of one entry: pushes and slot writes go to the parameter
// (or its temporary), parameter reads are made off the unchanged a7.
void rewrite_entry(ArgEntry& a, int32_t base, const int* temp) {
    Instruction* in = a.in;
    int n = 0;
    for (AddrMode** op : {&in->src, &in->dst}) {
        if (*op && (a.parameters) && (value_regs(*op) & areg_bit(7)) && !(a.slot >= 0 && op == written_operand(in)) &&
            !(in->opcode == OP_PEA))
            *op = stack_operand(*op, a.entry_offset[n] + base);
        n++;
    }
    if (a.slot < 0) return;
    if (in->opcode == OP_PEA) {
        AddrMode* value = copy_operand(in->src);
        value->kind = AM_IMM;
        in->opcode = OP_MOVE;
        in->size = SZ_LONG;
        in->src = value;
        in->dst = nullptr;
    }
    AddrMode** written = written_operand(in);
    if (temp[a.slot] >= 0) *written = dreg_operand(temp[a.slot]);
    else *written = stack_operand(nullptr, 4 + 4 * a.slot + base);
}

// One self tail call; false when its argument code is not of the shape.
bool loop_tail_call(const Site& site, const ParameterUse& use, Top& top) {
    ArgumentCode code;
    uint32_t defined = 0;
    int slots = site.block / 4;
    if (site.block % 4 || slots > MAX_SLOTS || !read_argument_code(site, code, &defined)) return false;
    uint32_t all = slots == MAX_SLOTS ? ~0u : (1u << slots) - 1;
    // Every argument slot defined here and named by the function, and no
    // parameter named that the call does not pass.
    if (defined != all || use.slots != all) return false;
    int32_t base = site.depth - 4 * code.pushes;  // the depth through the rewritten code
    int32_t pop = base - top.saved;
    if (pop < 0 || pop > 32767) return false;
    int temp[MAX_SLOTS];
    bool kept[MAX_SLOTS];
    RegSet free = TEMP_REGS & 0x07 & ~named_regs(code);
    RegSet taken = 0;
    for (int k = 0; k < slots; k++) {
        temp[k] = -1;
        kept[k] = false;
        if (!needs_temporary(code, k)) continue;
        temp[k] = kept_register(code, k);
        kept[k] = temp[k] >= 0;
        for (int r = 0; r < 3 && temp[k] < 0; r++)
            if ((free & ~taken) & dreg_bit(r)) temp[k] = r;
        if (temp[k] < 0) return false;
        taken |= dreg_bit(temp[k]);
    }
    if (taken && !dead_at_top(top, taken)) return false;
    if (top.label < 0) {
        top.label = take_optimizer_label();
        if (top.label < 0) return false;
        Instruction* label = new_label_entry(top.label);
        if (top.save) insert_after(top.save, label);
        else insert_before(instruction_list.head, label);
    }
    for (int i = 0; i < code.count; i++) {
        ArgEntry& a = code.entries[i];
        if (a.defines && ((temp[a.slot] < 0 && copies_itself(a)) || kept[a.slot])) unlink_instruction(a.in);
        else rewrite_entry(a, base, temp);
    }
    for (int k = 0; k < slots; k++)
        if (temp[k] >= 0)
            insert_before(site.call, new_code_entry(OP_MOVE, SZ_LONG, dreg_operand(temp[k]),
                                                     stack_operand(nullptr, 4 + 4 * k + base)));
    if (pop)
        insert_before(site.call, new_code_entry(OP_ADD, SZ_WORD, immediate_operand(pop), areg_operand(7)));
    insert_before(site.call, new_code_entry(OP_BRA, SZ_NONE, label_operand(top.label), nullptr));
    unlink_instruction(site.call);
    return true;
}

}  // namespace

bool self_tail_loop_made = false;

bool is_self_call(const Instruction* in) {
    if (in->opcode != OP_JSR || !optimized_function_name || !in->src || in->src->kind != AM_ABS)
        return false;
    const ExprNode* e = in->src->expr;
    return e && e->kind == EX_NAME_ADDRESS && e->name && strcmp(e->name, optimized_function_name) == 0;
}

AddrMode* stack_operand(const AddrMode* model, int32_t offset) {
    AddrMode* op = model ? copy_operand(model) : areg_operand(7);
    op->kind = offset ? AM_DISP : AM_IND;
    op->reg = 7;
    op->index_reg = 0;
    op->expr = offset ? new_value_node(EX_CONSTANT, offset) : nullptr;
    return op;
}

// Noted before the frame goes: whether the function calls itself, the
// parameter slots named off a6, and whether any address is taken of a6
// or a7 (`lea`, `pea`), which lets a pointer reach the slots the tail
// rule overwrites.
ParameterUse note_parameter_use(bool self_called) {
    ParameterUse use{optimized_function_name != nullptr, false, 0};
    if (!use.known) return use;
    // The slots matter only to the calls of the function itself: without
    // one the list is not looked at further.
    use.self_called = self_called;
    if (!use.self_called) return use;
    for (const Instruction* in = instruction_list.head; in; in = in->next) {
        if (!use.known || in->opcode == OP_LABEL || in->opcode == OP_DC) continue;
        bool address = (in->opcode == OP_LEA && !is_a7(in->dst)) || in->opcode == OP_PEA;
        for (const AddrMode* op : {in->src, in->dst}) {
            if (!op || op->kind == AM_MASK || op->kind == AM_IMM || op->kind == AM_ABS ||
                op->kind == AM_PCREL || op->kind == AM_DREG)
                continue;
            if (address && (address_regs(op) & (areg_bit(6) | areg_bit(7)))) use.known = false;
            if (op->kind != AM_DISP || op->reg != 6 || !op->expr) continue;
            if (op->expr->kind != EX_CONSTANT && op->expr->kind != EX_FRAME_ADDRESS) continue;
            int32_t d = node_value(op->expr);
            if (d < 8) continue;
            if ((d - 8) / 4 >= MAX_SLOTS) use.known = false;
            else use.slots |= 1u << ((d - 8) / 4);
        }
    }
    return use;
}

// Every self tail call of the function, on its list without a frame.
// Not when an address of the stack is taken, when the call passes fewer
// or more arguments than the parameters the function names, when an
// argument slot is written before the code just before the call, or when
// that code names the stack otherwise than by its argument and parameter
// slots. The arguments are computed straight into the parameter slots
// where no later entry reads the old value; otherwise through a scratch
// data register the code does not name.
void rule_self_tail_calls(const ParameterUse& use) {
    if (!use.known || !use.self_called || !use.slots || !instruction_list.head) return;
    Top top{nullptr, 0, -1};
    Instruction* first = skip_labels(instruction_list.head);
    if (first != instruction_list.head || !first) return;
    if (saved_bytes(first)) {
        top.save = first;
        top.saved = saved_bytes(first);
    }
    if (!sets_flags_first(top.save ? top.save->next : first)) return;
    Site sites[8];
    int count = 0;
    for (Instruction* in = instruction_list.head; in && count < 8; in = in->next) {
        int32_t block = 0;
        if (is_self_call(in) && returns_after(in, top.saved, &block) && block)
            sites[count++] = Site{in, block + top.saved, block};
    }
    for (int i = 0; i < count; i++) self_tail_loop_made |= loop_tail_call(sites[i], use, top);
}
