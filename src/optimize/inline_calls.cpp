#include <cstdint>
#include <cstring>
// Calls of functions defined earlier replaced by copies of their bodies (-O).
//
// When a function's final list touches only d0-d2, a0, a1 and reads a7
// only at its argument slots (`4(a7)` and up), with no call, frame or
// `movem`, and is short (MAX_BODY instructions and an `rts`, or
// MAX_BRANCHY_BODY with labels, branches to them and returns inside), its
// body is kept. A later call of it (`jsr name`, or `jsr (aN)` where the
// function's only write of aN is `move.l #name,aN` in its entry block)
// becomes a copy of the body before the caller's rules, each `D(a7)` read
// as `D-4(a7)`: at the call the arguments lie four bytes nearer, the
// return address is never pushed. The copy's labels are fresh ones, a
// return inside it a branch to its end. Such a body changes fewer
// registers than a call may, and nothing else.
//
// A function with a stack use of its own (saves, pushes, calls, a frame)
// is kept when the walk of inline_frames.cpp follows it, and copied after
// the caller's rules, which do not expect a save or a frame inside a
// function: a copy does to the registers and the memory what the call did.
//
// A call whose long arguments are pushed just before it (and popped just
// after it, or their slots filled again by the stores after it) reads the
// pushed operands themselves (inline_arguments.cpp).
#include "optimize/rules.h"
#include "optimize/optimize.h"
#include "optimize/flow.h"
#include "optimize/loops.h"
#include "optimize/inline_frames.h"
#include "optimize/inline_arguments.h"
#include "optimize/body_index.h"
#include "driver/pools.h"
#include <algorithm>
#include <deque>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

using namespace inlining;

namespace {

constexpr int MAX_BODY = 12;           // instructions before the rts
constexpr int MAX_BRANCHY_BODY = 24;   // the same, with labels or branches
constexpr int MAX_FRAMED_BODY = 24;    // the same, with its own stack use
constexpr int MAX_CALLING_BODY = 16;   // the same, with calls of its own

// A kept function: its name (or static label) and its body, in storage of
// the run's own (the pools die with each function).
struct KeptBody {
    std::string name;
    int label;
    bool valid;
    bool framed;                      // copied after the caller's rules
    std::vector<int32_t> slots;       // framed: two per entry, the argument byte read or -1

    std::vector<Instruction> code;
    std::vector<AddrMode> operands;   // two per instruction (src, dst)
    std::vector<uint8_t> has;         // which of them exist (1 where one does)
};

std::deque<KeptBody> kept;
// Keyed by the names the kept bodies hold (the deque never moves them).
BodyIndex<std::string_view> kept_by_name;   // global functions
BodyIndex<int> kept_by_label;               // static ones
std::deque<std::string> kept_names;
// How many of the kept bodies may be used, of each kind.
std::size_t plain_bodies = 0;
std::size_t framed_bodies = 0;
// Whether the walk before the function's rules met a call of a framed
// body or one through a register (or did not walk): the walk after them
// looks only then (no rule makes a call or changes the name a call
// names; one through a register may name its function only after them).
bool framed_call_seen = true;
std::deque<ExprNode> kept_nodes;
// The first characters of the names of the bodies made valid: a name
// starting otherwise is none of them, and is not looked up.
bool kept_first_char[256];

// Which function a jsr operand names: the kept body, or null.
const KeptBody* body_named(const AddrMode* op) {
    if (!op || op->kind != AM_ABS || !op->expr) return nullptr;
    const ExprNode* e = op->expr;
    const KeptBody* body = nullptr;
    if (e->kind == EX_NAME_ADDRESS && e->name) {
        if (!kept_first_char[static_cast<unsigned char>(e->name[0])]) return nullptr;
        if (const std::size_t* at = kept_by_name.find(std::string_view(e->name))) body = &kept[*at];
    } else if (e->kind == EX_LABEL_ADDRESS) {
        if (const std::size_t* at = kept_by_label.find(node_value(e))) body = &kept[*at];
    }
    return body && body->valid ? body : nullptr;
}

// Whether an operand may stand in a kept body: registers d0-d2, a0, a1,
// memory through them or absolute, constants, and a7 only as `D(a7)`
// with D at least 4.
bool body_operand(const AddrMode* op) {
    if (!op) return true;
    if (owns_expr(op) && !plain_expr(op->expr))
        return false;
    if (op->kind == AM_DISP && op->reg == 7) {
        int32_t d;
        AddrMode c = *op;
        c.kind = AM_IMM;
        return constant_immediate(&c, &d) && d >= 4;
    }
    switch (op->kind) {
    case AM_IMM: case AM_ABS: return true;
    case AM_DREG: case AM_AREG: case AM_IND: case AM_POSTINC: case AM_PREDEC: case AM_DISP:
    case AM_INDEX_D: case AM_INDEX_A:
        return ((register_bit(op) | address_regs(op)) & ~TEMP_REGS) == 0;
    default: return false;
    }
}

bool body_instruction(const Instruction* in) {
    switch (in->opcode) {
    case OP_LABEL: case OP_RTS: return true;
    case OP_JMP: case OP_JSR: case OP_MOVEM: case OP_LINK: case OP_UNLK: case OP_DC: case OP_PEA:
        return false;
    default:
        if (is_branch(in->opcode) && branch_target(in) < 0) return false;
        return body_operand(in->src) && body_operand(in->dst);
    }
}

// Whether each branch of the list names a label the list defines.
bool branches_inside() {
    static std::vector<int> defined;
    defined.clear();
    for (Instruction* in = instruction_list.head; in; in = in->next)
        if (in->opcode == OP_LABEL) defined.push_back(static_cast<int>(in->label));
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        int target = branch_target(in);
        if (is_branch(in->opcode) && std::find(defined.begin(), defined.end(), target) == defined.end())
            return false;
    }
    return true;
}

// The current function's list as a body to keep, if it is one: at most
// MAX_BODY instructions and one rts at its end, or, with labels,
// branches to them or returns inside, at most MAX_BRANCHY_BODY.
bool keepable_list() {
    int count = 0;
    bool branchy = false;
    Instruction* last = nullptr;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        last = in;
        if (!body_instruction(in)) return false;
        if (in->opcode == OP_LABEL) {
            branchy = true;
            continue;
        }
        if (in->opcode == OP_RTS || is_branch(in->opcode)) branchy = branchy || in->next;
        if (in->opcode != OP_RTS && ++count > MAX_BRANCHY_BODY) return false;
    }
    if (!last || last->opcode != OP_RTS || count == 0) return false;
    if (!branchy) return count <= MAX_BODY;
    return branches_inside();
}

KeptBody* body_of_current() {
    if (optimized_function_label >= 0) {
        const std::size_t* at = kept_by_label.find(optimized_function_label);
        return at ? &kept[*at] : nullptr;
    }
    if (!optimized_function_name) return nullptr;
    const std::size_t* at = kept_by_name.find(std::string_view(optimized_function_name));
    return at ? &kept[*at] : nullptr;
}

AddrMode kept_operand(const AddrMode* op) { return keep_operand(op, &kept_nodes, &kept_names); }

// A pool copy of a kept operand; in a body kept without its stack use,
// a7's slots four bytes nearer (a framed body's are so already).
AddrMode* pool_operand(const AddrMode* op, bool framed) {
    AddrMode* copy = pool_copy_of_kept(op);
    int32_t d = stack_slot(op);
    if (d >= 0 && !framed) copy->expr = new_value_node(EX_CONSTANT, d - 4);
    return copy;
}

// The function's one write of each of a2-a5, when it is `move.l #name,aN`
// before any label or branch (null otherwise): a jsr through aN after it
// calls that name.
Instruction* register_load[4];

// Whether an entry changes no register but those its operands name (and
// a7): the opcodes regs_changed follows by their operands.
bool names_what_it_changes(const Instruction* in) {
    switch (in->opcode) {
    case OP_MOVE: case OP_MOVEQ: case OP_LEA: case OP_ADD: case OP_ADDI: case OP_ADDQ: case OP_SUB:
    case OP_SUBI: case OP_SUBQ: case OP_MULS: case OP_MULU: case OP_DIVS: case OP_DIVU: case OP_AND:
    case OP_OR: case OP_EOR: case OP_ASL: case OP_ASR: case OP_CMP: case OP_CMPI: case OP_TST:
    case OP_PEA: case OP_CLR: case OP_NEG: case OP_NOT: case OP_EXT: case OP_SWAP: case OP_RTS:
        return true;
    default: return false;
    }
}

// Whether an operand of an entry that changes only registers it names
// (names_what_it_changes) may be how it changes one of a2-a5: the
// register itself, or one it steps. Any other use of aN leaves aN as it
// was.
bool may_change_saved_areg(const AddrMode* op) {
    return op && (op->kind == AM_AREG || op->kind == AM_POSTINC || op->kind == AM_PREDEC) && op->reg >= 2 &&
           op->reg <= 5;
}

// Whether a load of aN names a kept body: only then may a call through
// aN become a copy.
bool loads_kept_body(const Instruction* load) {
    AddrMode target = *load->src;
    target.kind = AM_ABS;
    return body_named(&target) != nullptr;
}

// The loads, and whether a call goes through one of a2-a5 at all (else
// none is kept). A load of no kept body is none: when the entry block has
// no other, the rest of the list is not looked at.
void find_register_loads() {
    bool entry_block = true;
    bool seen[4] = {false, false, false, false};
    for (int n = 0; n < 4; n++) register_load[n] = nullptr;
    bool through = false;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (in->opcode == OP_LABEL || is_branch(in->opcode)) {
            if (entry_block) {
                bool any = false;
                for (int n = 0; n < 4; n++) {
                    if (register_load[n] && !loads_kept_body(register_load[n])) register_load[n] = nullptr;
                    any = any || register_load[n];
                }
                if (!any) return;
            }
            entry_block = false;
            continue;
        }
        through = through || (in->opcode == OP_JSR && in->src && in->src->kind == AM_IND && in->src->reg >= 2);
        // Any change counts: a step, an add, a restore that code follows.
        // An entry of the common opcodes changes only registers it names.
        if (names_what_it_changes(in) && !may_change_saved_areg(in->src) && !may_change_saved_areg(in->dst))
            continue;
        RegSet changed = regs_changed(in);
        if (!(changed & (areg_bit(2) | areg_bit(3) | areg_bit(4) | areg_bit(5)))) continue;
        for (int n = 0; n < 4; n++) {
            if (!(changed & areg_bit(n + 2))) continue;
            bool names = in->opcode == OP_MOVE && in->size == SZ_LONG && in->src &&
                         in->src->kind == AM_IMM && in->dst && in->dst->kind == AM_AREG &&
                         in->dst->reg == n + 2;
            register_load[n] = names && entry_block && !seen[n] ? in : nullptr;
            seen[n] = true;
        }
    }
    if (!through)
        for (int n = 0; n < 4; n++) register_load[n] = nullptr;
}

// What a call names: a kept body, or null. `passed` says which loads the
// walk down the list has passed.
// A temporary address register loaded with the name just before the call
// (`move.l #name,a0; jsr (a0)`, as a static function is called).
Instruction* load_before(const Instruction* call) {
    Instruction* load = call->prev;
    if (!load || load->opcode != OP_MOVE || load->size != SZ_LONG || !load->src ||
        load->src->kind != AM_IMM || !load->dst || load->dst->kind != AM_AREG ||
        load->dst->reg != call->src->reg)
        return nullptr;
    return load;
}

// Whether the body names a register anywhere.
bool body_names(const KeptBody& body, RegSet regs) {
    for (size_t i = 0; i < body.operands.size(); i++)
        if (body.has[i] && (value_regs(&body.operands[i]) & regs)) return true;
    return false;
}

const KeptBody* called_body(const Instruction* call, const bool* passed) {
    if (!call->src) return nullptr;
    if (call->src->kind != AM_IND) return body_named(call->src);
    if (call->src->reg <= 1) {
        Instruction* load = load_before(call);
        if (!load) return nullptr;
        AddrMode target = *load->src;
        target.kind = AM_ABS;
        return body_named(&target);
    }
    int n = call->src->reg - 2;
    if (n < 0 || n > 3 || !register_load[n] || !passed[n]) return nullptr;
    AddrMode target = *register_load[n]->src;
    target.kind = AM_ABS;
    return body_named(&target);
}

// The body's labels in this copy: each a fresh one, in the order the body
// defines them.
int copied_label(const KeptBody& body, const std::vector<int>& fresh, int label) {
    size_t n = 0;
    for (const Instruction& in : body.code)
        if (in.opcode == OP_LABEL && n < fresh.size()) {
            if (static_cast<int>(in.label) == label) return fresh[n];
            n++;
        }
    return -1;
}

// A copy of the body in the pool: its labels fresh ones, each return but
// a last one a branch to the end (`end`, which the caller then places).
bool copy_body(const KeptBody& body, std::vector<Instruction*>& copies, int* end) {
    static std::vector<int> fresh;
    fresh.clear();
    *end = -1;
    // Before the caller's rules its labels are not yet mapped; after them
    // a copy takes the labels left in the map's range, or is not made.
    auto take = body.framed ? take_optimizer_label : take_label_before_map;
    for (const Instruction& in : body.code) {
        if (in.opcode == OP_LABEL) fresh.push_back(take());
        else if (in.opcode == OP_RTS && *end < 0) *end = take();
        if ((in.opcode == OP_LABEL && fresh.back() < 0) || (in.opcode == OP_RTS && *end < 0)) return false;
    }
    size_t labels = 0;
    for (size_t i = 0; i < body.code.size(); i++) {
        const Instruction& in = body.code[i];
        Instruction* entry;
        if (in.opcode == OP_LABEL) {
            entry = new_label_entry(fresh[labels++]);
        } else if (in.opcode == OP_RTS) {
            entry = new_code_entry(OP_BRA, SZ_NONE, label_operand(*end), nullptr);
        } else {
            const AddrMode* src = body.has[2 * i] ? &body.operands[2 * i] : nullptr;
            const AddrMode* dst = body.has[2 * i + 1] ? &body.operands[2 * i + 1] : nullptr;
            entry = new_code_entry(in.opcode, in.size, src ? pool_operand(src, body.framed) : nullptr,
                                   dst ? pool_operand(dst, body.framed) : nullptr);
            if (is_branch(in.opcode)) {
                int label = copied_label(body, fresh, branch_target(entry));
                if (label < 0) return false;
                entry->src = label_operand(label);
            }
        }
        copies.push_back(entry);
    }
    return true;
}

bool inline_call(Instruction* call, const KeptBody& body) {
    static std::vector<Instruction*> copies;
    copies.clear();
    int end;
    if (!copy_body(body, copies, &end)) return false;
    // The arguments pushed just before the call and popped just after it.
    constexpr int MAX_ARGS = 4;
    Instruction* pushes[MAX_ARGS];
    const AddrMode* values[MAX_ARGS];
    Instruction* refills[MAX_ARGS];
    Instruction* pop = call->next;
    int32_t bytes = popped_bytes(pop);
    int count = bytes > 0 && bytes % 4 == 0 && bytes / 4 <= MAX_ARGS ? bytes / 4 : 0;
    // Without the pop: the slots filled again by stores become pushes.
    int refilled = bytes == 0 ? refilled_arguments(call, refills, MAX_ARGS) : 0;
    if (refilled) count = refilled;
    Instruction* push = call->prev;
    for (int i = 0; i < count; i++, push = push ? push->prev : nullptr) {
        values[i] = pushed_value(push);
        if (!values[i]) count = 0;
        else pushes[i] = push;
    }
    // Else the fills just before the call, read in place where they stay.
    bool kept_fills = count == 0 && (count = filled_arguments(call, values, MAX_ARGS)) > 0;
    bool direct = count > 0 && read_in_place(body.framed ? &body.slots : nullptr, copies, values, count);
    Instruction* at = call;
    for (Instruction* entry : copies) at = insert_after(at, entry);
    if (end >= 0) insert_after(at, new_label_entry(end));
    unlink_instruction(call);
    if (!direct || kept_fills) return true;
    for (int i = 0; i < count; i++) unlink_instruction(pushes[i]);
    if (!refilled) {
        unlink_instruction(pop);
        return true;
    }
    for (int i = 0; i < refilled; i++) refills[i]->dst = copy_operand(push_operand);
    return true;
}


// Whether the body ends a path in a call of the function being compiled,
// `jsr NAME; add #n,a7; rts`: its copy, made after the rules on self
// calls, would stay a call that grows the stack, where the call of the
// body itself can become a jump (tail_jumps.cpp).
bool tail_calls_current(const KeptBody& body) {
    // The body's last entry, its `rts`, is not kept.
    for (size_t i = 0; i + 1 < body.code.size(); i++) {
        const AddrMode& target = body.operands[2 * i];
        const AddrMode& popped = body.operands[2 * (i + 1) + 1];
        if (body.code[i].opcode != OP_JSR || !body.has[2 * i] || target.kind != AM_ABS || !target.expr ||
            body.code[i + 1].opcode != OP_ADD || !body.has[2 * (i + 1) + 1] || popped.kind != AM_AREG ||
            popped.reg != 7 || (i + 2 < body.code.size() && body.code[i + 2].opcode != OP_RTS))
            continue;
        const ExprNode* e = target.expr;
        if (e->kind == EX_NAME_ADDRESS && e->name && optimized_function_name &&
            strcmp(e->name, optimized_function_name) == 0)
            return true;
        if (e->kind == EX_LABEL_ADDRESS && optimized_function_label >= 0 &&
            node_value(e) == optimized_function_label)
            return true;
    }
    return false;
}

// Every call of a kept body of the kind (framed or not) becomes its copy;
// the calls through a2-a5 it replaced are marked in `through`.
int inline_kept_calls(bool framed, bool* through) {
    int copied = 0;
    find_register_loads();
    bool passed[4] = {false, false, false, false};
    bool loads = register_load[0] || register_load[1] || register_load[2] || register_load[3];
    for (Instruction* in = instruction_list.head; in;) {
        Instruction* next = in->next;
        if (in->opcode == OP_MOVE) {
            if (loads && in->dst && in->dst->kind == AM_AREG)
                for (int n = 0; n < 4; n++) passed[n] = passed[n] || in == register_load[n];
        } else if (in->opcode == OP_JSR) {
            const KeptBody* body = !is_switch_call(in) ? called_body(in, passed) : nullptr;
            framed_call_seen = framed_call_seen || (body && body->framed) || (in->src && in->src->kind != AM_ABS);
            if (body && body->framed == framed && !(framed && tail_calls_current(*body))) {
                if (in->src->kind == AM_IND && in->src->reg >= 2) through[in->src->reg - 2] = true;
                // A load of a0/a1 for the call alone: after a call the register
                // is the callee's, after the body it is unread.
                Instruction* load = in->src->kind == AM_IND && in->src->reg <= 1 ? load_before(in) : nullptr;
                if (load && body_names(*body, areg_bit(in->src->reg))) load = nullptr;
                if (load) unlink_instruction(load);
                copied += inline_call(in, *body);
            }
        }
        in = next;
    }
    return copied;
}

// Whether every operand of the list can be kept (its constants of leaves
// and sums, nothing relative to the program counter), in a list short
// enough for a framed body.
bool copyable_list(int* count, bool* calls) {
    *count = 0;
    *calls = false;
    // The length first: most lists are too long, their operands not looked at.
    int length = 0;
    for (Instruction* in = instruction_list.head; in; in = in->next)
        if (in->opcode != OP_LABEL && in->opcode != OP_RTS && ++length > MAX_FRAMED_BODY) return false;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (in->opcode == OP_LABEL) continue;
        if (in->opcode != OP_RTS && ++*count > MAX_FRAMED_BODY) return false;
        *calls = *calls || in->opcode == OP_JSR;
        for (const AddrMode* op : {in->src, in->dst})
            if (op && (op->kind == AM_PCREL || (owns_expr(op) && !plain_expr(op->expr)))) return false;
    }
    return true;
}

// A kept operand of a framed body: an argument slot four bytes nearer.
AddrMode framed_operand(const AddrMode* op, bool argument) {
    AddrMode copy = kept_operand(op);
    if (argument) copy.expr->value = node_value(copy.expr) - 4;
    return copy;
}

}  // namespace

// After the calls through aN are gone its load goes too, once no path
// reads aN (the restore on the way out writes it).
void inline_small_calls() {
    begin_function_labels();
    framed_call_seen = true;
    if (plain_bodies == 0) return;
    framed_call_seen = false;
    bool through[4] = {false, false, false, false};
    inline_kept_calls(false, through);
    bool mapped = false;
    for (int n = 0; n < 4; n++) {
        if (!through[n]) continue;
        if (!mapped) build_label_map();
        mapped = true;
        if (dead_after(register_load[n], areg_bit(n + 2))) unlink_instruction(register_load[n]);
    }
}

// The bodies with their own stack use, after the caller's rules: the loads
// of a2-a5 stay.
bool inline_framed_calls() {
    if (framed_bodies == 0 || !framed_call_seen) return false;
    bool through[4] = {false, false, false, false};
    return inline_kept_calls(true, through) > 0;
}

void keep_small_body() {
    // A second definition of a name: neither body is used.
    if (KeptBody* old = body_of_current()) {
        if (old->valid) (old->framed ? framed_bodies : plain_bodies)--;
        old->valid = false;
        return;
    }
    const char* name = optimized_function_name ? optimized_function_name : "";
    kept.push_back(KeptBody{name, optimized_function_label, false, false, {}, {}, {}, {}});
    KeptBody& body = kept.back();
    if (optimized_function_label >= 0) kept_by_label.put(optimized_function_label, kept.size() - 1);
    else kept_by_name.put(std::string_view(body.name), kept.size() - 1);
    static std::vector<int32_t> slots;
    int count;
    bool calls;
    bool plain = keepable_list();
    body.framed = !plain && copyable_list(&count, &calls) &&
                  count <= (calls ? MAX_CALLING_BODY : MAX_FRAMED_BODY) && framed_list(slots);
    if (!plain && !body.framed) return;
    // Each table takes its size once (all but the last entry, the rts).
    size_t entries = 0;
    for (Instruction* in = instruction_list.head; in && in->next; in = in->next) entries++;
    body.code.reserve(entries);
    body.has.reserve(2 * entries);
    body.operands.reserve(2 * entries);
    if (body.framed) body.slots.reserve(2 * entries);
    size_t i = 0;
    for (Instruction* in = instruction_list.head; in && in->next; in = in->next, i++) {
        bool label = in->opcode == OP_LABEL;
        body.code.push_back(*in);
        body.code.back().next = body.code.back().prev = nullptr;
        body.has.push_back(!label && in->src != nullptr);
        body.has.push_back(!label && in->dst != nullptr);
        bool framed = body.framed;
        body.operands.push_back(!label && in->src ? framed_operand(in->src, framed && slots[2 * i] >= 0) : AddrMode{});
        body.operands.push_back(!label && in->dst ? framed_operand(in->dst, framed && slots[2 * i + 1] >= 0) : AddrMode{});
        if (framed) body.slots.insert(body.slots.end(), {slots[2 * i], slots[2 * i + 1]});
    }
    body.valid = true;
    kept_first_char[static_cast<unsigned char>(body.name.empty() ? 0 : body.name[0])] = true;
    (body.framed ? framed_bodies : plain_bodies)++;
}

void forget_small_bodies() {
    kept.clear();
    kept_by_name.clear();
    plain_bodies = framed_bodies = 0;
    kept_by_label.clear();
    kept_names.clear();
    kept_nodes.clear();
    std::fill(std::begin(kept_first_char), std::end(kept_first_char), false);
}
