// A loop of a known small count run out in full: its body copied once for
// every turn, the counter still stepped in each copy, the test and the
// branch back gone. The walk over the register values that follows then
// reads the counter as a constant in every copy, so that the indexes and
// values it formed fold into constant operands and decided branches.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <vector>
#include "optimize/loops.h"

namespace {

constexpr int MAX_TURNS = 16;
// The entries of all the copies together (labels not counted).
constexpr int MAX_COPIED = 128;
// The copies, once folded, within twice the loop and this many entries.
constexpr int GROWTH_ALLOWED = 8;

// The closing test of a counted loop: `step #k,dI; cmp.l #n,dI; bcc head`,
// step an add or sub of a constant to the whole register.
struct CountedLoop {
    Instruction* head;
    Instruction* step;
    Instruction* back;
    int reg;
    int32_t start, delta, bound;
};

bool long_immediate_step(const Instruction* in, int reg, int32_t* delta) {
    bool add = in->opcode == OP_ADD || in->opcode == OP_ADDI || in->opcode == OP_ADDQ;
    bool sub = in->opcode == OP_SUB || in->opcode == OP_SUBI || in->opcode == OP_SUBQ;
    int32_t k;
    if ((!add && !sub) || in->size != SZ_LONG || !constant_immediate(in->src, &k) || !in->dst ||
        in->dst->kind != AM_DREG || in->dst->reg != reg || k == 0 || k == INT32_MIN)
        return false;
    *delta = add ? k : -k;
    return true;
}

// Whether the branch `opcode` is taken after `cmp.l #bound,value`.
bool taken_after_compare(int opcode, int32_t value, int32_t bound) {
    uint32_t u = static_cast<uint32_t>(value), b = static_cast<uint32_t>(bound);
    switch (opcode) {
    case OP_BEQ: return value == bound;
    case OP_BNE: return value != bound;
    case OP_BLT: return value < bound;
    case OP_BLE: return value <= bound;
    case OP_BGT: return value > bound;
    case OP_BGE: return value >= bound;
    case OP_BLO: return u < b;
    case OP_BLS: return u <= b;
    case OP_BHI: return u > b;
    case OP_BHS: return u >= b;
    default: return false;
    }
}

// The turns the loop runs: the counter from `start`, stepped, tested after
// each step. 0 when more than MAX_TURNS or when the counter would wrap.
int loop_turns(const CountedLoop& loop) {
    int64_t value = loop.start;
    for (int turns = 1; turns <= MAX_TURNS; turns++) {
        value += loop.delta;
        if (value < INT32_MIN || value > INT32_MAX) return 0;
        if (!taken_after_compare(loop.back->opcode, static_cast<int32_t>(value), loop.bound)) return turns;
    }
    return 0;
}

// The constant the counter holds on the way into the head: set by
// `moveq`/`move.l #k` or `clr.l` in the head's block (conditional branches
// out of it passed over; nothing there other than that setting changes
// the counter).
bool start_value(Instruction* head, int reg, int32_t* start) {
    RegSet bit = dreg_bit(reg);
    for (Instruction* in = head->prev; in; in = in->prev) {
        if (in->opcode == OP_LABEL || in->opcode == OP_BRA) return false;
        if (is_conditional_branch(in->opcode)) continue;
        if (!(regs_changed(in) & bit)) continue;
        if (in->opcode == OP_CLR && in->size == SZ_LONG && in->dst && in->dst->kind == AM_DREG) {
            *start = 0;
            return true;
        }
        return (in->opcode == OP_MOVE || in->opcode == OP_MOVEQ) && constant_immediate(in->src, start) &&
               (reg_effect(in).writes & bit);
    }
    return false;
}

// Whether the body (head to step, the step included) is one the copies
// keep whole: its labels named by its own branches alone, each of its
// branches to one of its labels, every entry's effect followed, the
// counter changed by nobody but the step. `code` counts its entries.
bool copyable_body(const CountedLoop& loop, std::vector<Instruction*>& labels, int* code) {
    static std::vector<int> named;
    labels.clear();
    named.clear();
    *code = 0;
    RegSet bit = dreg_bit(loop.reg);
    for (Instruction* in = loop.head->next; in != loop.step; in = in->next) {
        if (in->opcode == OP_LABEL) {
            labels.push_back(in);
            named.push_back(0);
            continue;
        }
        ++*code;
        if (is_branch(in->opcode)) continue;
        if (!reg_effect(in).known || is_switch_call(in) || (regs_changed(in) & bit)) return false;
    }
    for (Instruction* in = loop.head->next; in != loop.step; in = in->next) {
        if (!is_branch(in->opcode)) continue;
        int target = branch_target(in);
        std::size_t i = 0;
        while (i < labels.size() && static_cast<int>(labels[i]->label) != target) i++;
        if (i == labels.size()) return false;
        named[i]++;
    }
    for (std::size_t i = 0; i < labels.size(); i++)
        if (label_uses(static_cast<int>(labels[i]->label)) != named[i]) return false;
    return true;
}

// The entries of one copy the walk over the values is expected to keep:
// those that name memory or a register not derived from the counter in
// the copy (the counter a constant there, and what registers alone form
// from it), and a branch after a test of such a register. A label ends
// what is known of the registers but the counter.
int kept_in_copy(const CountedLoop& loop) {
    RegSet counter = dreg_bit(loop.reg), known = counter;
    bool decided = false;
    int kept = 0;
    for (Instruction* in = loop.head->next; in != loop.step; in = in->next) {
        if (in->opcode == OP_LABEL) {
            known = counter;
            continue;
        }
        bool test = decided;
        decided = false;
        if (is_branch(in->opcode)) {
            if (!test || in->opcode == OP_BRA) kept++;
            continue;
        }
        RegEffect e = reg_effect(in);
        bool registers = e.known && in->opcode != OP_JSR && in->opcode != OP_PEA && in->opcode != OP_MOVEM &&
                         !is_plain_memory(in->src) && !is_plain_memory(in->dst) && !steps_operand(in->src) &&
                         !steps_operand(in->dst) && in->dst;
        bool load = in->opcode == OP_MOVE || in->opcode == OP_MOVEQ || in->opcode == OP_CLR;
        RegSet read = load ? value_regs(in->src) : e.reads;
        if (registers && !(read & ~known)) {
            known |= register_bit(in->dst);
            decided = in->opcode == OP_CMP || in->opcode == OP_CMPI || in->opcode == OP_TST;
            continue;
        }
        kept++;
        known &= ~regs_changed(in);
    }
    return kept + 1;
}

// The loop `back` closes, when it is a counted one. The head is searched
// for back from the test within the reach a copy may have.
bool counted_loop(Instruction* back, CountedLoop* loop) {
    Instruction* compare = back->prev;
    if (!is_conditional_branch(back->opcode) || !compare || !compare->prev ||
        (compare->opcode != OP_CMP && compare->opcode != OP_CMPI) || compare->size != SZ_LONG ||
        !constant_immediate(compare->src, &loop->bound) || !compare->dst || compare->dst->kind != AM_DREG)
        return false;
    loop->reg = compare->dst->reg;
    loop->step = compare->prev;
    loop->back = back;
    if (!long_immediate_step(loop->step, loop->reg, &loop->delta)) return false;
    int target = branch_target(back);
    Instruction* head = label_entry(target);
    if (!head || label_uses(target) != 1) return false;
    int reach = 0;
    Instruction* in = loop->step->prev;
    for (; in && in != head && reach <= MAX_COPIED; in = in->prev) reach++;
    if (in != head) return false;
    loop->head = head;
    return start_value(head, loop->reg, &loop->start);
}

// The loop replaced by `turns` copies of its body and step.
bool run_out(const CountedLoop& loop, int turns, const std::vector<Instruction*>& labels) {
    static std::vector<int> fresh;
    fresh.clear();
    Instruction* compare = loop.back->prev;
    for (int copy = 1; copy < turns; copy++)
        for (std::size_t i = 0; i < labels.size(); i++) {
            int label = take_optimizer_label();
            if (label < 0) return false;
            fresh.push_back(label);
        }
    Instruction* at = loop.step;
    for (int copy = 1; copy < turns; copy++) {
        const int* own = fresh.data() + (copy - 1) * labels.size();
        for (Instruction* in = loop.head->next;; in = in->next) {
            Instruction* entry;
            if (in->opcode == OP_LABEL) {
                std::size_t i = 0;
                while (labels[i] != in) i++;
                entry = new_label_entry(own[i]);
            } else {
                entry = copy_instruction(in);
                if (is_branch(in->opcode)) {
                    std::size_t i = 0;
                    while (static_cast<int>(labels[i]->label) != branch_target(in)) i++;
                    entry->src = label_operand(own[i]);
                }
            }
            at = insert_after(at, entry);
            if (in == loop.step) break;
        }
    }
    unlink_instruction(compare);
    unlink_instruction(loop.back);
    unlink_instruction(loop.head);
    return true;
}

// One counted loop run out when it fits: its count small, the copies
// within MAX_COPIED entries and, as the values are expected to fold them,
// within GROWTH_ALLOWED entries more than twice the loop, the flags of its
// tests unread (the copies' steps set them instead), after the loop as at
// its head. Not when anything in the body but the step may change the
// counter, a branch leaves the body, or a label of the body is named from
// outside it.
bool unroll_loop(Instruction* back) {
    CountedLoop loop;
    if (!counted_loop(back, &loop)) return false;
    int turns = loop_turns(loop);
    static std::vector<Instruction*> labels;
    int code;
    if (turns == 0 || !copyable_body(loop, labels, &code) || (code + 1) * turns > MAX_COPIED ||
        kept_in_copy(loop) * turns > 2 * (code + 3) + GROWTH_ALLOWED || !flags_unread_after(back) ||
        !flags_unread_after(loop.head))
        return false;
    return run_out(loop, turns, labels);
}

// Whether the label `head` may begin a loop counting from a constant:
// just after `moveq/move.l #k,dN` or `clr.l dN`, or after a test of that
// register against a constant that follows it (the entry test of a loop
// the walks turned).
bool constant_before(const Instruction* head) {
    const Instruction* in = head->prev;
    if (in && is_conditional_branch(in->opcode)) {
        const Instruction* compare = in->prev;
        if (!compare || (compare->opcode != OP_CMP && compare->opcode != OP_CMPI) ||
            !constant_immediate(compare->src) || !compare->dst || compare->dst->kind != AM_DREG)
            return false;
        in = compare->prev;
    }
    return in && (in->opcode == OP_MOVE || in->opcode == OP_MOVEQ || in->opcode == OP_CLR) && in->dst &&
           in->dst->kind == AM_DREG && (in->opcode == OP_CLR || constant_immediate(in->src));
}

// The branch back to `head` that closes a loop of at most MAX_COPIED
// entries after a compare, or null (also when an entry whose effect is not
// followed comes first).
Instruction* closing_branch(Instruction* head) {
    int target = static_cast<int>(head->label), reach = 0;
    for (Instruction* in = head->next; in && reach <= MAX_COPIED + 2; in = in->next) {
        if (in->opcode == OP_LABEL) continue;
        reach++;
        if (is_branch(in->opcode)) {
            if (branch_target(in) == target)
                return is_conditional_branch(in->opcode) && in->prev->opcode != OP_LABEL ? in : nullptr;
            continue;
        }
        if (in->opcode == OP_JSR ? is_switch_call(in) : !reg_effect(in).known) return nullptr;
    }
    return nullptr;
}

struct Candidate {
    Instruction* head;
    int span;
};

void add_candidates(const LabelRange& range, std::vector<Candidate>& found) {
    const int* uses = range.uses.data();
    for (int i = 0; i < range.touched; i++) {
        if (uses[i] != 1) continue;
        Instruction* head = range.where[i];
        if (!head || head->opcode != OP_LABEL || static_cast<int>(head->label) != range.base + i ||
            !constant_before(head))
            continue;
        Instruction* back = closing_branch(head);
        if (!back) continue;
        int span = 0;
        for (Instruction* in = head; in != back; in = in->next) span++;
        found.push_back({head, span});
    }
}

}  // namespace

// Every counted loop of the function the walks turned (its test copied to
// its end under a label of the optimizer's own), looked for from those
// labels that one branch names; the inner ones first (an outer one is
// then looked at with the copies of those it holds).
void unroll_counted_loops() {
    static std::vector<Candidate> found;
    found.clear();
    add_candidates(own_label_range, found);
    if (found.empty()) return;
    std::stable_sort(found.begin(), found.end(),
                     [](const Candidate& a, const Candidate& b) { return a.span < b.span; });
    for (const Candidate& c : found) {
        if (label_entry(static_cast<int>(c.head->label)) != c.head) continue;
        Instruction* back = closing_branch(c.head);
        if (back) unroll_loop(back);
    }
}
