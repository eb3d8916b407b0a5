// The -O pass: the rules run over the whole function, group by group,
// until a walk changes nothing (at most a few walks).
#include "optimize/optimize.h"
#include "optimize/flow.h"
#include "optimize/rules.h"

bool optimize_enabled = false;

namespace {

using Rule = bool (*)(Instruction*);

// One walk of the list applying `rules` to every entry. After a rule has
// fired the walk goes on at the entry now in the same place (rules unlink
// only the entry they look at and entries after it). The number of steps
// is bounded, so that rules that keep undoing each other cannot loop.
bool walk(const Rule* rules, int count) {
    bool changed = false;
    long steps = 0;
    for (Instruction* entry = instruction_list.head; entry; entry = entry->next) steps++;
    steps = steps * 8 + 64;
    Instruction* entry = instruction_list.head;
    while (entry && steps-- > 0) {
        Instruction* before = entry->prev;
        bool fired = false;
        for (int i = 0; i < count && !fired; i++) fired = rules[i](entry);
        if (!fired) {
            entry = entry->next;
            continue;
        }
        changed = true;
        entry = before ? before->next : instruction_list.head;
    }
    return changed;
}

// Branch shapes first: they join blocks for the rules after them.
const Rule branch_rules[] = {rule_branch_chain, rule_branch_over_branch, rule_branch_to_next,
                             rule_drop_unused_label};
// Code copied in place of branches.
const Rule copy_rules[] = {rule_copy_epilogue, rule_rotate_loop};
const Rule block_rules[] = {rule_index_element, rule_combine_pop, rule_merge_pop_push,
                            rule_drop_reload, rule_drop_repeated_load, rule_drop_test};

template <int N>
bool walk(const Rule (&rules)[N]) { return walk(rules, N); }

}  // namespace

void optimize_function() {
    if (!instruction_list.head) return;
    build_label_map();
    for (int round = 0; round < 3 && walk(branch_rules); round++) {}
    walk(copy_rules);
    for (int round = 0; round < 3; round++) {
        bool changed = walk(branch_rules);
        changed = walk(block_rules) || changed;
        if (!changed) break;
    }
}
