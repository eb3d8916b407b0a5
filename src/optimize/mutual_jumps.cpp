// Mutual recursion through tail jumps made a loop (-O).
//
// A function's final list that calls nothing, keeps no frame or save and
// ends a path in `jmp NAME` (the jumps of tail_jumps.cpp) is kept as it
// will be written. A later function F whose list jumps to such a body
// that jumps back to F gets a copy of the body in place of its jump: the
// jump leaves a7 where it was at F's entry (the return address on top,
// the arguments above it), which is where the body finds them at its own
// entry, so each copied entry does what it did there; the copy's `rts`
// returns to F's caller as the body would have, and its jump back to F
// becomes a branch to F's first entry, with a7 again as at F's entry.
//
// F then runs a loop without a call: its parameter slots are read into
// scratch data registers once at the entry (see promote_slots), and the
// tests of the loop are joined to the arithmetic before them. The loop of
// a self tail call (tail_calls.cpp) is given the same where it saves more
// entries on the way round than the loads add.
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "optimize/flow.h"
#include "optimize/rules.h"
#include "optimize/recursion.h"

namespace {

constexpr int MAX_JUMP_BODY = 24;    // entries but labels in a kept body
constexpr int MAX_COPIED = 48;       // entries copied into one function
constexpr int MAX_PROMOTED = 2;      // slots kept in d1 and d2

struct JumpBody {
    std::string name;
    bool valid;
    std::vector<Instruction> code;
    std::vector<AddrMode> operands;   // two per entry (src, dst)
    std::vector<bool> has;
};

std::deque<JumpBody> bodies;
std::unordered_map<std::string_view, std::size_t> body_by_name;
std::deque<ExprNode> body_nodes;
std::deque<std::string> body_names;

// `jmp NAME`: the name, else null.
const char* jump_name(const Instruction* in) {
    if (in->opcode != OP_JMP || !in->src || in->src->kind != AM_ABS || !in->src->expr) return nullptr;
    const ExprNode* e = in->src->expr;
    return e->kind == EX_NAME_ADDRESS ? e->name : nullptr;
}

// Whether the expression names one of `labels`.
bool names_label(const ExprNode* e, const std::vector<int>& labels) {
    if (e->kind == EX_ADD || e->kind == EX_SUB) return names_label(e->left, labels) || names_label(e->right, labels);
    if (e->kind != EX_LABEL_ADDRESS) return false;
    for (int label : labels)
        if (label == node_value(e)) return true;
    return false;
}

// Whether the current list may be kept: at most MAX_JUMP_BODY entries,
// with a `jmp NAME` and no call, frame, save, data, other jump or operand
// relative to the program counter; its branches name its own labels,
// which nothing else names.
bool keepable_jump_list() {
    static std::vector<int> labels;
    labels.clear();
    int count = 0;
    bool jumps = false;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (in->opcode == OP_LABEL) {
            labels.push_back(static_cast<int>(in->label));
            continue;
        }
        switch (in->opcode) {
        case OP_JSR: case OP_LINK: case OP_UNLK: case OP_MOVEM: case OP_DC: return false;
        case OP_JMP:
            if (!jump_name(in)) return false;
            jumps = true;
            break;
        default: break;
        }
        if (++count > MAX_JUMP_BODY) return false;
        for (const AddrMode* op : {in->src, in->dst})
            if (op && (op->kind == AM_PCREL || (owns_expr(op) && !plain_expr(op->expr)))) return false;
    }
    if (!jumps) return false;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (in->opcode == OP_LABEL) continue;
        if (is_branch(in->opcode)) {
            int target = branch_target(in);
            if (target < 0 || !names_label(in->src->expr, labels)) return false;
            continue;
        }
        for (const AddrMode* op : {in->src, in->dst})
            if (op && owns_expr(op) && names_label(op->expr, labels)) return false;
    }
    return true;
}

AddrMode kept_operand(const AddrMode* op) { return keep_operand(op, &body_nodes, &body_names); }

// Keeps the current list under the function's name, when it may be kept
// and jumps (a second definition of a name: neither is used).
void keep_jump_body(bool jumped) {
    if (!optimized_function_name || optimized_function_label >= 0) return;
    if (!body_by_name.empty()) {
        auto at = body_by_name.find(std::string_view(optimized_function_name));
        if (at != body_by_name.end()) {
            bodies[at->second].valid = false;
            return;
        }
    }
    if (!jumped || !keepable_jump_list()) return;
    bodies.push_back(JumpBody{optimized_function_name, true, {}, {}, {}});
    JumpBody& body = bodies.back();
    body_by_name[std::string_view(body.name)] = bodies.size() - 1;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        bool label = in->opcode == OP_LABEL;
        body.code.push_back(*in);
        body.code.back().next = body.code.back().prev = nullptr;
        if (!label) body.code.back().src = body.code.back().dst = nullptr;   // the pool's, dead later
        body.has.push_back(!label && in->src);
        body.has.push_back(!label && in->dst);
        body.operands.push_back(!label && in->src ? kept_operand(in->src) : AddrMode{});
        body.operands.push_back(!label && in->dst ? kept_operand(in->dst) : AddrMode{});
    }
}

// Entry i of a kept body as an instruction naming its kept operands.
Instruction kept_entry(const JumpBody& body, size_t i) {
    Instruction in = body.code[i];
    if (in.opcode == OP_LABEL) return in;
    in.src = body.has[2 * i] ? const_cast<AddrMode*>(&body.operands[2 * i]) : nullptr;
    in.dst = body.has[2 * i + 1] ? const_cast<AddrMode*>(&body.operands[2 * i + 1]) : nullptr;
    return in;
}

// Whether entry i of the body jumps to the current function.
bool jumps_back(const JumpBody& body, size_t i) {
    Instruction in = kept_entry(body, i);
    const char* name = jump_name(&in);
    return name && strcmp(name, optimized_function_name) == 0;
}

// The kept body a jump names when it jumps back to the current function.
const JumpBody* body_jumping_back(const Instruction* jump) {
    const char* name = jump_name(jump);
    if (!name || !optimized_function_name || optimized_function_label >= 0) return nullptr;
    auto at = body_by_name.find(std::string_view(name));
    if (at == body_by_name.end() || !bodies[at->second].valid) return nullptr;
    const JumpBody& body = bodies[at->second];
    for (size_t i = 0; i < body.code.size(); i++)
        if (jumps_back(body, i)) return &body;
    return nullptr;
}

// The copy of `body` in place of `jump`, its jumps back a branch to `top`.
void copy_in_place(Instruction* jump, const JumpBody& body, int top) {
    static std::vector<int> old_labels, fresh;
    old_labels.clear();
    fresh.clear();
    for (const Instruction& in : body.code)
        if (in.opcode == OP_LABEL) {
            old_labels.push_back(static_cast<int>(in.label));
            fresh.push_back(take_label_before_map());
        }
    auto renamed = [&](int label) {
        for (size_t i = 0; i < old_labels.size(); i++)
            if (old_labels[i] == label) return fresh[i];
        return -1;
    };
    Instruction* at = jump;
    for (size_t i = 0; i < body.code.size(); i++) {
        const Instruction in = kept_entry(body, i);
        Instruction* entry;
        if (in.opcode == OP_LABEL) {
            entry = new_label_entry(renamed(static_cast<int>(in.label)));
        } else if (jumps_back(body, i)) {
            entry = new_code_entry(OP_BRA, SZ_NONE, label_operand(top), nullptr);
        } else if (is_branch(in.opcode)) {
            entry = new_code_entry(in.opcode, in.size, label_operand(renamed(branch_target(&in))), nullptr);
        } else {
            entry = new_code_entry(in.opcode, in.size, in.src ? pool_copy_of_kept(in.src) : nullptr,
                                   in.dst ? pool_copy_of_kept(in.dst) : nullptr);
        }
        at = insert_after(at, entry);
    }
    unlink_instruction(jump);
}

// A whole-long operation the rule may give a data register in place of
// a slot operand.
bool slot_opcode(const Instruction* in) {
    if (in->size != SZ_LONG) return false;
    switch (in->opcode) {
    case OP_MOVE: case OP_ADD: case OP_ADDI: case OP_ADDQ: case OP_SUB: case OP_SUBI: case OP_SUBQ:
    case OP_AND: case OP_OR: case OP_EOR: case OP_CMP: case OP_CMPI: case OP_TST: case OP_NEG:
    case OP_NOT: case OP_CLR:
        return true;
    default: return false;
    }
}

// The parameter slot an operand names (`4+4k(a7)`: k), -1 when it names
// no stack, -2 for a use of a7 the rule does not follow.
int slot_of(const AddrMode* op) {
    if (!op || !(value_regs(op) & areg_bit(7))) return -1;
    // A parameter read off a6 before the frame went keeps its kind.
    if (op->kind != AM_DISP || op->reg != 7 || !op->expr ||
        (op->expr->kind != EX_CONSTANT && op->expr->kind != EX_FRAME_ADDRESS))
        return -2;
    int32_t d = node_value(op->expr);
    if (d < 4 || d % 4 || d > 4 * 16) return -2;
    return (d - 4) / 4;
}

// Whether to pass `in` by: a label (which ends the entries never run
// after a transfer) or one of those entries; `dead` is set after a
// transfer.
bool unreached(const Instruction* in, bool* dead) {
    if (in->opcode == OP_LABEL) return !(*dead = false);
    bool passed = *dead;
    *dead = *dead || in->opcode == OP_BRA || in->opcode == OP_RTS || in->opcode == OP_JMP;
    return passed;
}

// Whether an entry writes memory other than a parameter slot.
bool writes_other_memory(const Instruction* in) {
    if (in->opcode == OP_CMP || in->opcode == OP_CMPI || in->opcode == OP_TST) return false;
    bool unary = in->opcode == OP_NEG || in->opcode == OP_NOT || in->opcode == OP_CLR;
    const AddrMode* target = unary ? in->src : in->dst;
    return target && target->kind != AM_DREG && target->kind != AM_AREG && slot_of(target) < 0;
}

// The slots of a function that calls nothing and never moves a7, read
// only by whole-long operations, each kept in a scratch data register the
// list does not name (d1, d2): loaded once before the first entry, stored
// back before each jump out (whose callee reads them), not when the
// function stores into other memory too; a return leaves them behind. Nothing changes when a7 is used otherwise (an address of
// the stack, a push, the return address), when there is a call, a frame
// or data, or too few registers are free. The slots kept (0: none).
int promote_slots() {
    uint32_t used = 0, written = 0;
    RegSet named = 0;
    bool jumps = false, stores = false;
    bool dead = false;   // after a transfer, up to a label: never run, left as it is
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (unreached(in, &dead)) continue;
        if (is_branch(in->opcode)) continue;
        if (in->opcode == OP_JMP) {
            if (!jump_name(in)) return 0;
            jumps = true;
            continue;
        }
        stores = stores || writes_other_memory(in);
        RegEffect e = reg_effect(in);
        if (!e.known || in->opcode == OP_JSR || in->opcode == OP_LEA || in->opcode == OP_PEA ||
            in->opcode == OP_MOVEM || in->opcode == OP_LINK || in->opcode == OP_UNLK)
            return 0;
        named |= e.reads | e.writes | value_regs(in->src) | value_regs(in->dst);
        for (const AddrMode* op : {in->src, in->dst}) {
            int slot = slot_of(op);
            if (slot == -1) continue;
            if (slot < 0 || !slot_opcode(in)) return 0;
            used |= 1u << slot;
            bool target = op == (in->opcode == OP_NEG || in->opcode == OP_NOT || in->opcode == OP_CLR ? in->src : in->dst);
            if (target && in->opcode != OP_CMP && in->opcode != OP_CMPI && in->opcode != OP_TST)
                written |= 1u << slot;
        }
    }
    // A slot stored back at a jump holds what the code would have left
    // there: the value loaded when no way to the jump wrote it. That value
    // is still in memory unless a store of the function changed it (a
    // slot the caller did not pass, the caller's own place).
    if (written && jumps && stores) return 0;
    named &= ~areg_bit(7);
    int reg[16];
    int count = 0;
    int next_reg = 1;
    for (int k = 0; k < 16; k++) {
        reg[k] = -1;
        if (!(used & (1u << k))) continue;
        while (next_reg <= 2 && (named & dreg_bit(next_reg))) next_reg++;
        if (next_reg > 2 || ++count > MAX_PROMOTED) return 0;
        reg[k] = next_reg++;
    }
    if (!count) return 0;
    dead = false;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (unreached(in, &dead)) continue;
        if (jump_name(in)) {
            for (int k = 0; k < 16; k++)
                if (written & (1u << k))
                    insert_before(in, new_code_entry(OP_MOVE, SZ_LONG, dreg_operand(reg[k]),
                                                     stack_operand(nullptr, 4 + 4 * k)));
            continue;
        }
        for (AddrMode** op : {&in->src, &in->dst}) {
            int slot = slot_of(*op);
            if (slot >= 0) *op = dreg_operand(reg[slot]);
        }
    }
    Instruction* first = instruction_list.head;
    for (int k = 15; k >= 0; k--)
        if (reg[k] >= 0)
            first = insert_before(first, new_code_entry(OP_MOVE, SZ_LONG, stack_operand(nullptr, 4 + 4 * k),
                                                        dreg_operand(reg[k])));
    return count;
}

bool is_dreg(const AddrMode* op) { return op && op->kind == AM_DREG; }

// `tst.l dS` at `in`, or `move.l dS,dT` into a register dead after it,
// when a conditional branch follows: the test it is (made one).
bool as_test(Instruction* in) {
    Instruction* branch = in->next;
    if (!branch || !is_conditional_branch(branch->opcode) || in->size != SZ_LONG || !is_dreg(in->src))
        return false;
    if (in->opcode == OP_TST) return true;
    if (in->opcode != OP_MOVE || !is_dreg(in->dst) || in->dst->reg == in->src->reg ||
        !dead_after(in, dreg_bit(in->dst->reg)))
        return false;
    in->opcode = OP_TST;
    in->dst = nullptr;
    return true;
}

// Whether no path from after the branch reads the flags it leaves.
bool flags_dead_after_branch(const Instruction* branch) {
    const Instruction* target = label_entry(branch_target(branch));
    return target && flags_unread_after(branch) && flags_unread_after(target);
}

// `tst.l dS; bCC` right after an entry that set the flags from dS: one as
// a test does (a long move, and, or, eor, not, clr into dS), or an add,
// subtract or negation of it before `beq`/`bne` (Z is the result's) when
// nothing after the branch reads the other flags.
bool drop_joined_test(Instruction* test) {
    Instruction* before = test->prev;
    Instruction* branch = test->next;
    if (!before || before->opcode == OP_LABEL || before->size != SZ_LONG) return false;
    int reg = test->src->reg;
    bool unary = before->opcode == OP_NEG || before->opcode == OP_NOT || before->opcode == OP_CLR;
    const AddrMode* place = unary ? before->src : before->dst;
    if (!is_dreg(place) || place->reg != reg) return false;
    switch (before->opcode) {
    case OP_MOVE: case OP_AND: case OP_OR: case OP_EOR: case OP_NOT: case OP_CLR: break;
    case OP_ADD: case OP_ADDI: case OP_ADDQ: case OP_SUB: case OP_SUBI: case OP_SUBQ: case OP_NEG:
        if ((branch->opcode != OP_BEQ && branch->opcode != OP_BNE) || !flags_dead_after_branch(branch))
            return false;
        break;
    default: return false;
    }
    unlink_instruction(test);
    return true;
}

// A compare of a data register with a constant before a conditional
// branch.
bool constant_compare(const Instruction* in) {
    return (in->opcode == OP_CMP || in->opcode == OP_CMPI) && in->size == SZ_LONG &&
           constant_immediate(in->src) && is_dreg(in->dst) && in->next && is_conditional_branch(in->next->opcode);
}

// `move.l dS,dT; cmp.l #k,dT; bCC L` with dT dead at L: `cmp.l #k,dS;
// bCC L; move.l dS,dT`, when the code after the branch sets the flags
// before it reads them (the move sets them now). True when made.
bool sink_copy(Instruction* move) {
    Instruction* compare = move->next;
    if (move->size != SZ_LONG || !is_dreg(move->src) || !is_dreg(move->dst) || move->src->reg == move->dst->reg ||
        !compare || !constant_compare(compare) || compare->dst->reg != move->dst->reg)
        return false;
    Instruction* branch = compare->next;
    Instruction* target = label_entry(branch_target(branch));
    if (!target || !dead_after(target, dreg_bit(move->dst->reg)) || !flags_unread_after(branch)) return false;
    compare->dst = dreg_operand(move->src->reg);
    unlink_instruction(move);
    insert_after(branch, move);
    return true;
}

// `bra L` where L begins `tst.l dS; bCC M` (or a compare of dS with a
// constant): the test and the branch in place of the `bra`, then a `bra`
// to the code after them. True when made.
bool thread_into_test(Instruction* bra) {
    Instruction* label = label_entry(branch_target(bra));
    Instruction* test = label ? next_code(label) : nullptr;
    if (!test || !((test->opcode == OP_TST && as_test(test)) || constant_compare(test))) return false;
    Instruction* branch = test->next;
    Instruction* after = branch->next;
    int rest;
    if (after && after->opcode == OP_LABEL) {
        rest = static_cast<int>(after->label);
    } else {
        rest = take_optimizer_label();
        if (rest < 0) return false;
        insert_after(branch, new_label_entry(rest));
    }
    Instruction* at = insert_after(bra, copy_instruction(test));
    at = insert_after(at, copy_instruction(branch));
    insert_after(at, new_code_entry(OP_BRA, SZ_NONE, label_operand(rest), nullptr));
    unlink_instruction(bra);
    return true;
}

// `move.l dV,dT; OP.l X,dT; move.l dT,dV` for an add, subtract, and or
// or of an X that does not name dT: `OP.l X,dV`, when dT is dead after
// the last move and the flags it sets are not read (OP's are not a
// move's). The `OP` stays, in place of the first move.
bool change_in_place(Instruction* in) {
    Instruction* op = in->next;
    Instruction* back = op ? op->next : nullptr;
    if (!back || in->size != SZ_LONG || !is_dreg(in->src) || !is_dreg(in->dst) || in->src->reg == in->dst->reg)
        return false;
    int v = in->src->reg, t = in->dst->reg;
    switch (op->opcode) {
    case OP_ADD: case OP_ADDI: case OP_ADDQ: case OP_SUB: case OP_SUBI: case OP_SUBQ: case OP_AND: case OP_OR: break;
    default: return false;
    }
    if (op->size != SZ_LONG || !is_dreg(op->dst) || op->dst->reg != t || (value_regs(op->src) & dreg_bit(t)) ||
        back->opcode != OP_MOVE || back->size != SZ_LONG || !is_dreg(back->src) || back->src->reg != t ||
        !is_dreg(back->dst) || back->dst->reg != v)
        return false;
    if (!flags_unread_after(back) || !dead_after(back, dreg_bit(t))) return false;
    op->dst = dreg_operand(v);
    unlink_instruction(in);
    unlink_instruction(back);
    return true;
}

// The list as it is, to go back to (the entries copied, their operands
// too: the rules replace an operand or change it in its copy).
Instruction* copy_of_list() {
    Instruction* first = nullptr;
    Instruction* last = nullptr;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        Instruction* entry = copy_instruction(in);
        entry->prev = last;
        entry->next = nullptr;
        (last ? last->next : first) = entry;
        last = entry;
    }
    return first;
}

void restore_list(Instruction* first) {
    instruction_list.head = first;
    Instruction* last = first;
    while (last && last->next) last = last->next;
    instruction_list.tail = last;
    build_label_map();
}

// The loop's tests joined to the code before them (after values changed
// in place): moves into a dead register made tests, a copy that is
// compared compared in its source instead and made after the branch when
// only the way on reads it, branches into a test given a copy of it,
// tests of what the entry before has just set dropped. The entries a way through
// the code saves: those gone, a `bra` each branch into a test.
int join_tests() {
    int saved = 0;
    // A value moved out of its register, changed and moved back is changed
    // in place first (the register read by the tests after).
    for (Instruction* in = instruction_list.head; in; in = in->next)
        if (in->opcode == OP_MOVE && change_in_place(in)) saved += 2;
    for (Instruction* in = instruction_list.head; in; in = in->next)
        if (in->opcode == OP_MOVE && !as_test(in)) sink_copy(in);   // the copy still made on the way on
    static std::vector<Instruction*> bras;
    bras.clear();
    for (Instruction* in = instruction_list.head; in; in = in->next)
        if (in->opcode == OP_BRA) bras.push_back(in);
    for (Instruction* bra : bras) saved += thread_into_test(bra);
    for (Instruction* in = instruction_list.head; in;) {
        Instruction* next = in->next;
        if (in->opcode == OP_TST && as_test(in)) saved += drop_joined_test(in);
        else rule_drop_unused_label(in);
        in = next;
    }
    return saved;
}

// Every jump to a kept body that jumps back: its copy (up to MAX_COPIED
// entries in all). True when one was made.
bool copy_jumped_bodies() {
    int copied = 0;
    int top = -1;
    for (Instruction* in = instruction_list.head; in;) {
        Instruction* next = in->next;
        const JumpBody* body = in->opcode == OP_JMP ? body_jumping_back(in) : nullptr;
        if (body && copied + static_cast<int>(body->code.size()) <= MAX_COPIED) {
            if (top < 0) {
                top = take_label_before_map();
                insert_before(instruction_list.head, new_label_entry(top));
            }
            copied += static_cast<int>(body->code.size());
            copy_in_place(in, *body, top);
        }
        in = next;
    }
    return copied > 0;
}

}  // namespace

// Only a function that jumps (not main) copies a body or is kept. A loop
// made of a copy or of a self tail call keeps its slots in registers.
[[gnu::noinline]] void rule_mutual_tail_jumps(bool jumped) {
    bool looped = self_tail_loop_made;
    self_tail_loop_made = false;
    bool copied = jumped && !bodies.empty() && copy_jumped_bodies();
    if (copied) {
        build_label_map();
        if (promote_slots()) join_tests();
    } else if (looped) {
        // A self loop keeps its slots in registers only where that saves
        // as many entries on the way round as the loads it adds.
        build_label_map();
        Instruction* before = copy_of_list();
        int loads = promote_slots();
        if (loads && join_tests() < loads) restore_list(before);
    }
    if (copied) {
        // The copy may have closed every way out by a jump.
        jumped = false;
        for (Instruction* in = instruction_list.head; in && !jumped; in = in->next) jumped = jump_name(in);
    }
    keep_jump_body(jumped);
}

void forget_jump_bodies() {
    bodies.clear();
    body_by_name.clear();
    body_nodes.clear();
    body_names.clear();
}
