// After the self-call rules: a function whose head tests a parameter slot
// (`move.l D(a7),dR` or `tst.l D(a7)`, then `bcc Lbody`) enters Lbody only
// with that test passed: from the head, from the copies of the head made
// of tail-call loops, and from the calls of Lbody that run a copy of the
// test on their argument first. A copy of the test in the body on the
// function's own slot, unchanged on every way from Lbody (or on a copy of
// it pushed in the same block, no call between), is decided:
//     move.l D+p(a7),dR; [move.l dR,-(a7);] bcc L   (the head's bcc: taken)
// becomes a `bra` (the code after it up to the next label goes), and
// with the inverse branch (never taken) the branch goes; a load then
// only pushed becomes the push.
#include <vector>
#include "optimize/flow.h"
#include "optimize/recursion.h"

namespace {

// A load or test of a long at a constant offset off a7: the offset.
bool slot_test(const Instruction* in, int32_t* offset) {
    if (in->size != SZ_LONG) return false;
    if (in->opcode == OP_TST) return a7_offset(in->src, offset);
    return in->opcode == OP_MOVE && in->dst && in->dst->kind == AM_DREG && a7_offset(in->src, offset);
}

// The head test: its first entry, its branch, the slot's offset at entry.
struct HeadTest {
    Instruction* test;
    Instruction* branch;
    int32_t offset;
    int body;
};

bool find_head_test(HeadTest& head) {
    Instruction* first = instruction_list.head;
    while (first && first->opcode == OP_LABEL) first = first->next;
    if (!first || !first->next || !slot_test(first, &head.offset) || head.offset < 4 ||
        !is_conditional_branch(first->next->opcode))
        return false;
    head.test = first;
    head.branch = first->next;
    head.body = branch_target(head.branch);
    return head.body >= 0 && label_entry(head.body);
}

bool same_test(const Instruction* a, const Instruction* b) {
    return a->opcode == b->opcode && a->size == b->size && operands_equal(a->src, b->src) &&
           (a->opcode == OP_TST || operands_equal(a->dst, b->dst));
}

// Whether every way into Lbody passed the head's test: the head's branch,
// the same test and branch elsewhere (a copy at the entry's depth) and the
// calls of Lbody (each after a copy of the test on its argument).
bool body_entered_tested(const HeadTest& head) {
    int ways = 0;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (in->opcode == OP_JSR && in->src && in->src->kind == AM_ABS && in->src->expr &&
            in->src->expr->kind == EX_LABEL_ADDRESS && node_value(in->src->expr) == head.body)
            ways++;
        else if (is_branch(in->opcode) && branch_target(in) == head.body) {
            if (in->opcode != head.branch->opcode || !in->prev || !same_test(in->prev, head.test))
                return false;
            ways++;
        }
    }
    return ways == label_uses(head.body);
}

// Bytes a7 lies below the entry's after `in`; false for a change of a7
// not followed (or a7 read as a value).
bool step_depth(const Instruction* in, int32_t* depth) {
    if (in->opcode == OP_JSR) return true;
    if (in->opcode == OP_PEA) return *depth += 4, true;
    int32_t n = 0;
    bool a7_dst = in->dst && in->dst->kind == AM_AREG && in->dst->reg == 7;
    if (in->opcode == OP_ADD && a7_dst && constant_immediate(in->src, &n)) return *depth -= n, *depth >= 0;
    if (a7_dst || (in->src && in->src->kind == AM_AREG && in->src->reg == 7) || in->opcode == OP_MOVEM ||
        in->opcode == OP_LINK || in->opcode == OP_UNLK || !reg_effect(in).known)
        return false;
    for (const AddrMode* op : {in->src, in->dst}) {
        if (!op || op->reg != 7) continue;
        if (op->kind == AM_INDEX_D || op->kind == AM_INDEX_A) return false;
        if (op->kind != AM_PREDEC && op->kind != AM_POSTINC) continue;
        if (in->size != SZ_LONG) return false;
        *depth += op->kind == AM_PREDEC ? 4 : -4;
    }
    return *depth >= 0;
}

// Whether `in` may write the memory at `offset` off a7 (a write of an
// operand at that offset, or of memory it cannot place).
bool writes_slot(const Instruction* in, int32_t offset) {
    switch (in->opcode) {
    case OP_CMP: case OP_CMPI: case OP_TST: case OP_JSR: case OP_PEA: case OP_LEA: return false;
    default: break;
    }
    bool src_written = in->opcode == OP_CLR || in->opcode == OP_NEG || in->opcode == OP_NOT;
    const AddrMode* out = src_written ? in->src : in->dst;
    int32_t at = 0;
    if (!out || out->kind == AM_DREG || out->kind == AM_AREG || out->kind == AM_PREDEC) return false;
    if (out->reg == 7 && out->kind == AM_IND) return offset == 0;
    if (a7_offset(out, &at)) return at == offset;
    return out->reg == 7 || out->kind == AM_PCREL;
}

struct Decided {
    Instruction* load;    // the copy's load or test
    Instruction* branch;
};

struct Seen {
    int label;
    int32_t depth;
};

// Whether the long at `offset` off a7, with a7 `depth` bytes below the
// entry's, is the function's slot or a copy of it pushed at a depth in
// `copies` (a7's depth just after that push).
bool holds_slot(int32_t offset, int32_t depth, const HeadTest& head, const std::vector<int32_t>& copies) {
    if (offset == head.offset + depth) return true;
    for (int32_t mark : copies)
        if (mark <= depth && offset == depth - mark) return true;
    return false;
}

// The copy of the test that ends at `branch` on the function's own slot
// (or a copy of it): its load, else null.
Instruction* own_slot_test(Instruction* branch, int32_t depth, const HeadTest& head,
                           const std::vector<int32_t>& copies) {
    Instruction* flags = branch->prev;
    Instruction* load = flags;
    if (flags && flags->opcode == OP_MOVE && flags->size == SZ_LONG && flags->src &&
        flags->src->kind == AM_DREG && flags->dst && flags->dst->kind == AM_PREDEC && flags->dst->reg == 7) {
        load = flags->prev;
        if (!load || load->opcode != OP_MOVE || !operands_equal(load->dst, flags->src)) return nullptr;
        depth -= 4;  // the load ran before the push
    }
    int32_t at = 0;
    if (!load || load->opcode != head.test->opcode || !slot_test(load, &at) ||
        !holds_slot(at, depth, head, copies))
        return nullptr;
    return load;
}

// Follows the pushed copies of the slot over `in` (run with a7 `before`
// bytes down, `after` after it): a push of the slot adds one, a write
// over one, a pop past one or a call (its arguments are the callee's)
// drops it.
void follow_copies(const Instruction* in, int32_t before, int32_t after, const HeadTest& head,
                   std::vector<int32_t>& copies) {
    if (in->opcode == OP_JSR) {
        copies.clear();
        return;
    }
    for (std::size_t i = 0; i < copies.size();) {
        if (copies[i] > after || writes_slot(in, before - copies[i])) copies.erase(copies.begin() + i);
        else i++;
    }
    int32_t at = 0;
    if (in->opcode == OP_MOVE && in->size == SZ_LONG && in->dst && in->dst->kind == AM_PREDEC &&
        in->dst->reg == 7 && a7_offset(in->src, &at) && holds_slot(at, before, head, copies))
        copies.push_back(after);
}

// Walks from Lbody down the list with the depth of a7, as long as the
// point is reached only from Lbody with the slot unwritten, and notes the
// copies of the test there.
void find_decided(const HeadTest& head, std::vector<Decided>& found) {
    static std::vector<Seen> seen;
    static std::vector<int32_t> copies;
    seen.clear();
    copies.clear();
    bool ok = true, falls = true;
    int32_t depth = 0;
    int budget = 400;
    for (Instruction* in = label_entry(head.body)->next; in && --budget > 0; in = in->next) {
        if (in->opcode == OP_LABEL) {
            copies.clear();
            int label = static_cast<int>(in->label), ways = 0;
            int32_t at = falls && ok ? depth : -1;
            bool same = true;
            for (const Seen& s : seen)
                if (s.label == label) {
                    ways++;
                    if (at < 0) at = s.depth;
                    same = same && s.depth == at;
                }
            ok = same && at >= 0 && ways == label_uses(label) && (!falls || ok);
            depth = at;
            falls = true;
            continue;
        }
        if (!ok) {
            falls = in->opcode != OP_BRA && in->opcode != OP_RTS && in->opcode != OP_JMP;
            continue;
        }
        if (is_conditional_branch(in->opcode))
            if (Instruction* load = own_slot_test(in, depth, head, copies)) found.push_back({load, in});
        falls = in->opcode != OP_BRA && in->opcode != OP_RTS && in->opcode != OP_JMP;
        if (is_branch(in->opcode)) {
            seen.push_back({branch_target(in), depth});
            continue;
        }
        if (!falls) continue;
        int32_t before = depth;
        if (writes_slot(in, head.offset + depth) || !step_depth(in, &depth)) ok = false;
        else follow_copies(in, before, depth, head, copies);
    }
}

// A taken branch: a `bra`, the entries after it up to the next label
// gone, and the `bra` too when that label is its target.
void make_taken(Instruction* branch) {
    branch->opcode = OP_BRA;
    while (branch->next && branch->next->opcode != OP_LABEL) unlink_instruction(branch->next);
    for (Instruction* next = branch->next; next && next->opcode == OP_LABEL; next = next->next)
        if (static_cast<int>(next->label) == branch_target(branch)) {
            unlink_instruction(branch);
            return;
        }
}

// `move.l M,dR; move.l dR,-(a7)` made `move.l M,-(a7)` when dR is dead.
void push_straight(Instruction* load) {
    Instruction* push = load->next;
    if (!push || load->opcode != OP_MOVE || push->opcode != OP_MOVE || push->size != SZ_LONG ||
        !push->dst || push->dst->kind != AM_PREDEC || push->dst->reg != 7 ||
        !operands_equal(push->src, load->dst) || !dead_after(push, register_bit(load->dst)))
        return;
    push->src = load->src;
    unlink_instruction(load);
}

// The copy's load or test just before the call of Lbody, left only for
// its flags: it goes when Lbody does not read the flags it comes in with
// (jsr keeps them) and the load's register is dead.
void drop_call_test(Instruction* load, const HeadTest& head) {
    Instruction* call = load->next;
    if (!call || call->opcode != OP_JSR || !flags_unread_after(label_entry(head.body))) return;
    if (load->opcode == OP_TST || dead_after(load, register_bit(load->dst))) unlink_instruction(load);
}

}  // namespace

// Not when an address of the stack or of a parameter is taken, when Lbody
// has another way in, or past a label the walk has not come from alone.
void rule_decide_copied_tests(const ParameterUse& use) {
    HeadTest head;
    if (!use.known || !find_head_test(head) || !body_entered_tested(head)) return;
    static std::vector<Decided> found;
    found.clear();
    find_decided(head, found);
    // The last first: a taken branch may drop the entries of a later one.
    for (auto at = found.rbegin(); at != found.rend(); ++at) {
        const Decided& d = *at;
        if (d.branch->opcode == head.branch->opcode) {
            make_taken(d.branch);
        } else if (d.branch->opcode == inverse_branch(head.branch->opcode)) {
            unlink_instruction(d.branch);
            drop_call_test(d.load, head);
            continue;
        } else {
            continue;
        }
        push_straight(d.load);
    }
}
