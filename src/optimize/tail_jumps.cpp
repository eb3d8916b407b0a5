// A call of another function just before the return, in a function that
// has no frame and saves nothing; with one argument:
//     move.l S,-(a7); jsr f; add #4,a7; rts   ->  move.l S,4(a7); jmp f
//     move.l S,(a7);  jsr f; add #4,a7; rts   ->  move.l S,8(a7); add #4,a7; jmp f
// (the argument may be computed in (a7) by more entries after the store
// or the push); with k arguments pushed just before the call, each push a
// store into its slot (see pushes_in_slots).
// The argument goes into the function's own first parameter slot, just
// above the return address, and f returns straight to the caller with
// what it leaves in d0: the caller pops its arguments itself, and a
// parameter slot is the function's own to write.
#include <algorithm>
#include <cstring>
#include "optimize/flow.h"
#include "optimize/recursion.h"

namespace {

bool is_a7(const AddrMode* op, int kind) { return op && op->kind == kind && op->reg == 7; }

// `add #4k,a7` (word or long), the pop of k arguments: k, else 0.
int popped_args(const Instruction* in) {
    int32_t n = 0;
    if (!in || in->opcode != OP_ADD || !is_a7(in->dst, AM_AREG) || !constant_immediate(in->src, &n) ||
        n <= 0 || n % 4 != 0)
        return 0;
    return n / 4;
}

// The bytes a7 lies below the entry's after `in`, given `depth` before
// it: pushes and pops of longs, `pea`, `add #n,a7`; false for any other
// change of a7.
bool step_depth(const Instruction* in, int32_t* depth) {
    if (in->opcode == OP_JSR) return true;
    if (in->opcode == OP_PEA) return *depth += 4, true;
    int32_t n = 0;
    if (in->opcode == OP_ADD && is_a7(in->dst, AM_AREG) && constant_immediate(in->src, &n))
        return *depth -= n, *depth >= 0;
    RegEffect e = reg_effect(in);
    if (!e.known || is_a7(in->src, AM_AREG) || is_a7(in->dst, AM_AREG) || in->opcode == OP_MOVEM ||
        in->opcode == OP_LINK || in->opcode == OP_UNLK)
        return false;
    for (const AddrMode* op : {in->src, in->dst}) {
        if (!op || (op->kind != AM_PREDEC && op->kind != AM_POSTINC) || op->reg != 7) continue;
        if (in->size != SZ_LONG) return false;
        *depth += op->kind == AM_PREDEC ? 4 : -4;
    }
    return *depth >= 0;
}

// The parameter slot `op` reads with a7 `depth` bytes below the entry's
// (0 for the first, 4(a7) at the entry), or -1.
int read_slot(const AddrMode* op, int32_t depth) {
    int32_t at;
    if (!a7_offset(op, &at)) return -1;
    at -= depth + 4;
    return at >= 0 && at % 4 == 0 && at < 64 ? at / 4 : -1;
}

// How many parameter slots the function has for sure: one more than the
// highest it reads on the way from its head to its first label or branch
// (every call runs that far); 0 when it reads none there.
int known_slots() {
    int32_t depth = 0;
    int slots = 0;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (in->opcode == OP_LABEL || is_branch(in->opcode) || in->opcode == OP_RTS) break;
        for (const AddrMode* op : {in->src, in->dst})
            if (read_slot(op, depth) >= slots) slots = read_slot(op, depth) + 1;
        if (!step_depth(in, &depth)) break;
    }
    return slots;
}

// The parameter slots the entries from the last label or branch before
// the call up to it read, more than `slots` (they run on every way to the
// call); a7 lies 4 * args bytes below the entry's at the call.
int slots_before_call(const Instruction* call, int args, int slots) {
    const Instruction* start = call;
    while (start->prev && start->prev->opcode != OP_LABEL && !is_branch(start->prev->opcode)) start = start->prev;
    constexpr int32_t BASE = 1 << 20;   // the depth at `start`, known at the call only
    int32_t depth = BASE;
    for (const Instruction* in = start; in != call; in = in->next)
        if (!step_depth(in, &depth)) return slots;
    int32_t shift = 4 * args - depth;    // real depth = walked depth + shift
    depth = BASE;
    for (const Instruction* in = start; in != call; in = in->next) {
        if (depth + shift < 0) return slots;
        for (const AddrMode* op : {in->src, in->dst})
            if (read_slot(op, depth + shift) >= slots) slots = read_slot(op, depth + shift) + 1;
        step_depth(in, &depth);
    }
    return slots;
}

// Whether the function has a frame or a save anywhere.
bool keeps_frame() {
    for (Instruction* in = instruction_list.head; in; in = in->next)
        if (in->opcode == OP_LINK || in->opcode == OP_UNLK || in->opcode == OP_MOVEM ||
            in->opcode == OP_DC || is_switch_call(in))
            return true;
    return false;
}

// A call by name of another function, not the switch dispatcher's.
bool named_call(const Instruction* in) {
    return in && in->opcode == OP_JSR && in->src && in->src->kind == AM_ABS && in->src->expr &&
           !is_switch_call(in) && !is_self_call(in);
}

bool long_store(const Instruction* in) {
    return in && in->opcode == OP_MOVE && in->size == SZ_LONG && in->src && in->dst &&
           !((in->src->kind == AM_PREDEC || in->src->kind == AM_POSTINC) && in->src->reg == 7);
}

// The argument at (a7), computed by the entries from a long store into
// (a7) or a push on up to the call, each of which names a7 only as (a7)
// but the store's source: the push made a store into the first parameter
// slot, 4(a7) (`pushed` set), or the store into (a7) made one into 8(a7),
// and every (a7) after it names the slot too. False (nothing changed)
// when the entries before the call are not of that kind.
bool store_in_slot(Instruction* call, bool* pushed) {
    Instruction* start = call->prev;
    for (; start; start = start->prev) {
        if (start->opcode == OP_LABEL || is_branch(start->opcode) || start->opcode == OP_JSR ||
            !reg_effect(start).known)
            return false;
        bool store = long_store(start) && (is_a7(start->dst, AM_IND) || is_a7(start->dst, AM_PREDEC));
        for (const AddrMode* op : {store ? nullptr : start->src, store ? nullptr : start->dst})
            if ((value_regs(op) & areg_bit(7)) && !is_a7(op, AM_IND)) return false;
        if (store) break;
    }
    if (!start) return false;
    *pushed = is_a7(start->dst, AM_PREDEC);
    int32_t slot = *pushed ? 4 : 8;
    start->dst = stack_operand(start->dst, slot);
    for (Instruction* in = start->next; in != call; in = in->next)
        for (AddrMode** op : {&in->src, &in->dst})
            if (is_a7(*op, AM_IND)) *op = stack_operand(*op, slot);
    // A store of the slot into itself goes when its flags are set again
    // before anything reads them (the callee reads none).
    Instruction* next = start->next;
    bool flags_set = next == call || ((next->opcode == OP_ADD || next->opcode == OP_SUB ||
                                       next->opcode == OP_MOVE) &&
                                      next->dst && next->dst->kind != AM_AREG);
    if (operands_equal(start->src, start->dst) && flags_set) unlink_instruction(start);
    return true;
}

// A source a push may have for the stores below: a register but a7, a
// constant, memory not by a7, or a slot read off a7 (`slot` set).
bool plain_source(const AddrMode* op, int32_t depth, int* slot) {
    *slot = -1;
    if (!op || op->kind == AM_PCREL || op->kind == AM_POSTINC || op->kind == AM_PREDEC) return false;
    if (!(value_regs(op) & areg_bit(7))) return true;
    *slot = read_slot(op, depth);
    return *slot >= 0;
}

// `move.l S1,-(a7); ...; move.l Sk,-(a7); jsr f` (k pushes, the call's
// arguments): each Si stored into the slot its argument has, k - i, at
// once (a store of a slot into itself goes), when no Si reads a slot an
// earlier store has changed. False (nothing changed) otherwise.
bool pushes_in_slots(Instruction* call, int k) {
    Instruction* first = call;
    for (int i = 0; i < k; i++) {
        first = first->prev;
        if (!first || !long_store(first) || !is_a7(first->dst, AM_PREDEC)) return false;
    }
    int read[16], changed = 0;  // the slot each source reads; the slots written so far
    if (k > 16) return false;
    Instruction* in = first;
    for (int i = 0; i < k; i++, in = in->next) {
        if (!plain_source(in->src, 4 * i, &read[i])) return false;
        if (read[i] >= 0 && (changed & (1 << read[i]))) return false;
        if (read[i] != k - 1 - i) changed |= 1 << (k - 1 - i);
    }
    in = first;
    for (int i = 0; i < k; i++) {
        Instruction* next = in->next;
        if (read[i] == k - 1 - i) {
            unlink_instruction(in);
        } else {
            if (read[i] >= 0) in->src = stack_operand(in->src, 4 + 4 * read[i]);
            in->dst = stack_operand(in->dst, 4 + 4 * (k - 1 - i));
        }
        in = next;
    }
    return true;
}


// A step computing a pushed argument in (a7) that a data register can
// take the same way: a long add, sub, and, or, eor of a constant, neg,
// not. The operand it changes in *target.
bool in_place_step(Instruction* in, AddrMode*** target) {
    if (!in || in->size != SZ_LONG) return false;
    switch (in->opcode) {
    case OP_NEG: case OP_NOT: *target = &in->src; return is_a7(in->src, AM_IND) && !in->dst;
    case OP_ADD: case OP_ADDI: case OP_ADDQ: case OP_SUB: case OP_SUBI: case OP_SUBQ:
    case OP_AND: case OP_OR: case OP_EOR:
        *target = &in->dst;
        return is_a7(in->dst, AM_IND) && constant_immediate(in->src);
    default: return false;
    }
}

// Whether the function takes the address of a7 or of a slot off it (a
// pointer may then read a parameter slot).
bool stack_address_taken() {
    for (Instruction* in = instruction_list.head; in; in = in->next)
        if (in->opcode != OP_LABEL && (is_a7(in->src, AM_AREG) ||
            ((in->opcode == OP_LEA || in->opcode == OP_PEA) && (address_regs(in->src) & areg_bit(7)))))
            return true;
    return false;
}

// One pushed argument: its push, the steps after it, the slot its source
// reads (-1: none), and where it goes: 0 its own slot changed in place, 1
// stored at once, 2 computed in scratch register `reg` first.
struct PushedArg {
    Instruction* push;
    Instruction* steps[8];
    int nsteps, read, how, reg;
};

// Picks scratch registers (d0-d2, a0/a1), dead at the call (which writes them) and named by none of the
// entries, for the arguments that take one (a data register where steps
// follow): false when too few.
bool pick_scratch(Instruction* call, PushedArg* a, int k) {
    RegSet named = 0;
    for (int i = 0; i < k; i++) {
        named |= value_regs(a[i].push->src);
        for (int j = 0; j < a[i].nsteps; j++) named |= value_regs(a[i].steps[j]->src);
    }
    RegSet used = 0;
    for (int i = 0; i < k; i++) {
        if (a[i].how != 2) continue;
        a[i].reg = -1;
        for (int r : {0, 1, 2, 8, 9}) {
            RegSet bit = r < 8 ? dreg_bit(r) : areg_bit(r - 8);
            if ((named | used) & bit || (r >= 8 && a[i].nsteps)) continue;
            a[i].reg = r, used |= bit;
            break;
        }
        if (a[i].reg < 0) return false;
    }
    RegEffect e = reg_effect(call);  // the call writes them whole before any read
    return e.known && !(e.reads & used) && (e.writes & used) == used;
}

// `move.l S1,-(a7); steps; ...; move.l Sk,-(a7); steps; jsr f`, each
// argument computed by its steps in (a7) after its push. First every
// argument that needs one is computed in a scratch register (reading the
// slots as they were); then an argument read from its own slot, that no
// other reads, is computed in that slot, and one without steps whose
// source no earlier store changed is stored at once; last the registers
// are stored. False (nothing changed) when the shape differs, a source is
// not plain, too few scratch registers are free, or a slot's address is
// taken. The slots written must be among the `slots` the function names
// on the way in or be read by the sources here, on the way to the call.
bool computed_pushes_in_slots(Instruction* call, int k, int slots) {
    PushedArg a[8];
    if (k > 8) return false;
    Instruction* in = call->prev;
    for (int i = k - 1; i >= 0; i--) {
        PushedArg& g = a[i];
        g.nsteps = 0;
        AddrMode** t;
        for (; in && in_place_step(in, &t); in = in->prev)
            if (g.nsteps == 8) return false;
            else g.steps[g.nsteps++] = in;
        std::reverse(g.steps, g.steps + g.nsteps);
        if (!in || !long_store(in) || !is_a7(in->dst, AM_PREDEC)) return false;
        g.push = in;
        in = in->prev;
        if (!plain_source(g.push->src, 4 * i, &g.read)) return false;
    }
    for (int i = 0; i < k; i++) slots = std::max(slots, a[i].read + 1);
    if (k > slots || stack_address_taken()) return false;
    int changed = 0;
    for (int i = 0; i < k; i++) {
        int slot = k - 1 - i;
        bool others = false;
        for (int j = 0; j < k; j++) others |= j != i && a[j].read == slot;
        if (a[i].read == slot && !others) a[i].how = 0;
        else if (a[i].nsteps || (a[i].read >= 0 && (changed & (1 << a[i].read)))) a[i].how = 2;
        else a[i].how = 1, changed |= a[i].read == slot ? 0 : 1 << slot;
    }
    if (!pick_scratch(call, a, k)) return false;
    for (int i = 0; i < k; i++) {
        unlink_instruction(a[i].push);
        for (int j = 0; j < a[i].nsteps; j++) unlink_instruction(a[i].steps[j]);
        if (a[i].read >= 0) a[i].push->src = stack_operand(a[i].push->src, 4 + 4 * a[i].read);
    }
    for (int phase = 0; phase < 3; phase++)
        for (int i = 0; i < k; i++) {
            PushedArg& g = a[i];
            AddrMode* slot = stack_operand(g.push->dst, 4 + 4 * (k - 1 - i));
            if (phase == 0 && g.how == 2) {
                g.push->dst = reg_operand(g.reg);
                insert_before(call, g.push);
                for (int j = 0; j < g.nsteps; j++) {
                    AddrMode** t;
                    in_place_step(g.steps[j], &t);
                    *t = reg_operand(g.reg);
                    insert_before(call, g.steps[j]);
                }
            } else if (phase == 1 && g.how == 0) {
                for (int j = 0; j < g.nsteps; j++) {
                    AddrMode** t;
                    in_place_step(g.steps[j], &t);
                    *t = stack_operand(slot, 4 + 4 * (k - 1 - i));  // one operand per entry
                    insert_before(call, g.steps[j]);
                }
            } else if (phase == 1 && g.how == 1 && g.read != k - 1 - i) {
                g.push->dst = slot;
                insert_before(call, g.push);
            } else if (phase == 2 && g.how == 2) {
                insert_before(call, new_code_entry(OP_MOVE, SZ_LONG, reg_operand(g.reg), slot));
            }
        }
    return true;
}

}  // namespace

// Every such call. Not in main (its caller is the run-time's), in a
// function with a frame, a save, a switch or data in its code, for more
// arguments than the parameter slots the function names on the way in
// or on the way to the call (it may have fewer), nor for a call of itself or through a register.
// True when a call became a jump.
bool rule_tail_jumps() {
    if (!optimized_function_name || strcmp(optimized_function_name, "main") == 0 || keeps_frame())
        return false;
    bool jumped = false;
    int entry_slots = known_slots();
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        Instruction* pop = in->next;
        Instruction* rts = pop ? pop->next : nullptr;
        int args = popped_args(pop);
        if (!named_call(in) || args == 0 || !rts || rts->opcode != OP_RTS) continue;
        bool pushed = args > 1;
        int slots = slots_before_call(in, args, entry_slots);
        if (args > slots ? args == 1 || !computed_pushes_in_slots(in, args, slots)
            : args > 1   ? !pushes_in_slots(in, args) && !computed_pushes_in_slots(in, args, slots)
                         : !store_in_slot(in, &pushed))
            continue;
        in->opcode = OP_JMP;
        unlink_instruction(rts);
        unlink_instruction(pop);
        if (!pushed) insert_before(in, pop);
        jumped = true;
    }
    return jumped;
}
