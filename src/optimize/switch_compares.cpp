// A switch whose values are too few or too spread for a table of labels:
// compares and branches in place of the dispatcher's search.
#include "optimize/rules.h"
#include "optimize/flow.h"
#include "optimize/switches.h"
#include <algorithm>

namespace {

// Up to this many values are compared one after the other; more are split
// at the middle value, a signed compare sending the selector on to the
// half that can hold it.
constexpr size_t CHAIN_CASES = 4;

size_t split_count(size_t count) {
    if (count <= CHAIN_CASES) return 0;
    size_t low = count / 2;
    return 1 + split_count(low) + split_count(count - low - 1);
}

struct CompareTree {
    Instruction* at;             // the entry the next one follows
    int fallback;                // the default's label
    std::vector<int> upper;      // one label for the upper half of each split
    size_t taken = 0;

    void put(int opcode, int size, AddrMode* src, AddrMode* dst) {
        at = insert_after(at, new_code_entry(opcode, size, src, dst));
    }
    void compare(const CaseEntry& c) {
        put(OP_CMP, SZ_LONG, immediate_operand(c.value), dreg_operand(0));
        put(OP_BEQ, SZ_NONE, label_operand(c.label), nullptr);
    }
    // The code for the sorted cases [c, c + count) after `at`.
    void emit(const CaseEntry* c, size_t count) {
        if (count <= CHAIN_CASES) {
            for (size_t i = 0; i < count; i++) compare(c[i]);
            put(OP_BRA, SZ_NONE, label_operand(fallback), nullptr);
            return;
        }
        size_t low = count / 2;
        int label = upper[taken++];
        compare(c[low]);
        put(OP_BGT, SZ_NONE, label_operand(label), nullptr);
        emit(c, low);
        at = insert_after(at, new_label_entry(label));
        emit(c + low + 1, count - low - 1);
    }
};

}  // namespace

// `move.l sel,d0; jsr c%switch` with its table, when the indexed table does
// not take it (too few values, or too spread): the selector in d0 is
// compared with each value (`cmp.l #v,d0; beq case`) and the last compare
// goes on with `bra default`; more than four values are split at the
// middle one (`cmp.l #v,d0; beq case; bgt upper`, the lower half, `upper:`
// the upper half). It writes no register (the dispatcher writes d1 and a0)
// and leaves d0 as the dispatcher does. A value twice keeps the first of
// the table, as for the dispatcher. Not when the table holds anything else,
// or the optimizer's labels of the function are used up.
bool rule_switch_compares(Instruction* in) {
    static std::vector<CaseEntry> cases;
    int fallback = -1;
    Instruction* last = read_switch_table(in, cases, &fallback);
    if (!last || dense_cases(cases)) return false;
    std::stable_sort(cases.begin(), cases.end(),
                     [](const CaseEntry& a, const CaseEntry& b) { return a.value < b.value; });
    cases.erase(std::unique(cases.begin(), cases.end(),
                            [](const CaseEntry& a, const CaseEntry& b) { return a.value == b.value; }),
                cases.end());
    CompareTree tree;
    tree.at = in->prev;
    tree.fallback = fallback;
    tree.upper.resize(split_count(cases.size()));
    for (int& label : tree.upper)
        if ((label = take_optimizer_label()) < 0) return false;
    if (!tree.at) return false;
    Instruction* end = last->next;
    for (Instruction* old = in; old != end;) {
        Instruction* following = old->next;
        unlink_instruction(old);
        old = following;
    }
    tree.emit(cases.data(), cases.size());
    return true;
}
