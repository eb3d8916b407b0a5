// The -O pass: the rules run over the whole function, group by group; a
// group picks the rules of an entry by its opcode.
#include "optimize/optimize.h"
#include "optimize/flow.h"
#include "optimize/loops.h"
#include "optimize/rules.h"
#include "driver/pools.h"
#include "optimize/values.h"
#include "optimize/recursion.h"
#include "optimize/touched.h"
#include <algorithm>
#include <vector>

bool optimize_enabled = false;
const char* optimized_function_name = nullptr;
int optimized_function_label = -1;

void note_function_name(const char* name, int label) {
    optimized_function_name = name;
    optimized_function_label = label;
}

namespace {

using Group = bool (*)(Instruction*);

// Branch shapes first: they join blocks for the rules after them.
[[gnu::noinline]] bool branch_shape_rules(Instruction* in) {
    return rule_branch_shapes(in);
}

// The entries of the others are passed at once.
inline bool branch_rules(Instruction* in) {
    if (in->opcode == OP_LABEL) return rule_drop_unused_label(in);
    return is_branch(in->opcode) && branch_shape_rules(in);
}

// Code copied in place of branches.
[[gnu::noinline]] bool bra_copy_rules(Instruction* in) {
    return rule_copy_epilogue(in) || rule_rotate_loop(in);
}

inline bool copy_rules(Instruction* in) { return in->opcode == OP_BRA && bra_copy_rules(in); }

// Rules inside a basic block, by the opcode (each group called only for
// its own entries).
// A move's rules by its destination, each group in the order of the
// whole list: the element and post-increment rules fire only on a move
// into an address register, the others but the dropped reload only on a
// move into a data register.
// Into a data register, each rule that first looks at the entry after
// the move is called only when that entry's opcode is one it takes.
template <class... Ops>
constexpr uint64_t opcode_set(Ops... ops) {
    return ((uint64_t{1} << ops) | ...);
}
static_assert(OP_DC < 64);
constexpr uint64_t NEXT_MOVE = opcode_set(OP_MOVE);
constexpr uint64_t NEXT_COMPARE = opcode_set(OP_CMP);
// An update in place, a load folded into, a long updated on the stack, a
// decrement (temps.cpp, calls.cpp, decrement_test.cpp).
constexpr uint64_t NEXT_UPDATE = opcode_set(OP_ADD, OP_SUB, OP_AND, OP_OR, OP_EOR, OP_ASL, OP_ASR,
                                            OP_MULS, OP_MULU, OP_NEG, OP_NOT, OP_EXT);
constexpr uint64_t NEXT_FOLD = opcode_set(OP_ADD, OP_SUB, OP_AND, OP_OR, OP_CMP);
constexpr uint64_t NEXT_LONG_UPDATE = opcode_set(OP_NEG, OP_NOT, OP_ADD, OP_SUB, OP_AND, OP_OR, OP_EOR);
constexpr uint64_t NEXT_SUBTRACT = opcode_set(OP_SUB, OP_SUBQ, OP_SUBI);

bool move_rules(Instruction* in) {
    if (in->dst && in->dst->kind == AM_AREG)
        return rule_index_element(in) || rule_postincrement(in) || rule_drop_reload(in);
    if (!in->dst || in->dst->kind != AM_DREG) return rule_drop_reload(in);
    uint64_t next = in->next ? uint64_t{1} << in->next->opcode : 0;
    return ((next & (NEXT_UPDATE | NEXT_MOVE)) && rule_compute_in_place(in)) ||
           ((next & NEXT_MOVE) && (rule_combine_pop(in) || rule_drop_reload(in))) ||
           rule_drop_repeated_load(in) || rule_drop_self_move(in) ||
           ((next & NEXT_COMPARE) && rule_compare_in_place(in)) ||
           ((next & NEXT_FOLD) && rule_fold_load(in)) ||
           ((next & (opcode_set(OP_EXT) | NEXT_MOVE)) && rule_load_into_target(in)) ||
           ((next & (NEXT_LONG_UPDATE | NEXT_MOVE)) && rule_compute_on_stack(in)) ||
           ((next & NEXT_SUBTRACT) && rule_decrement_test(in));
}

[[gnu::noinline]] bool add_rules(Instruction* in) {
    return rule_index_element(in) || rule_merge_pop_push(in) || rule_drop_pop_before_unlink(in) ||
           rule_combine_constant_adds(in);
}

inline bool block_rules(Instruction* in) {
    switch (in->opcode) {
    case OP_MOVE: return move_rules(in);
    case OP_ADD: return add_rules(in);
    case OP_SUB: return rule_combine_constant_adds(in);
    case OP_TST: return rule_drop_test(in);
    case OP_EXT: return rule_drop_unread_extension(in);
    default: return false;
    }
}

// The first walk: branch shapes, then code copied in place of branches;
// the tests that say nothing new go at once (they keep pointer copies
// alive for the second walk's rules).
bool shape_rules(Instruction* in) {
    if (in->opcode == OP_TST) return rule_drop_test(in);
    return branch_rules(in) || copy_rules(in);
}

// The second: the block rules, and the branch shapes they open up.
bool cleanup_rules(Instruction* in) { return block_rules(in) || branch_rules(in); }

// One walk of the list applying a group to every entry. After a rule has
// fired the walk goes back to the second entry before (rules unlink only
// the entry they look at and entries after it): the change may have
// opened those two to a rule of their own (a pointer stepped by
// postincrement leaves a compute in place two entries before it). Rules
// that keep undoing each other cannot loop: a walk fires at most four
// times per entry it has passed, and a few times more.
// With `Marked`, the walk looks only at the entries marked since a note
// of the list (see touched.h) and goes back one entry; where a rule
// fires, the entries around are marked, and the ones before the entry it
// goes back to (their rules may look as far) get a walk of their own
// after (at most three more).
template <Group group, bool Marked = false>
void walk() {
    long passed = 0;
    long fired = 0;
    bool again = true;
    for (int round = 0; again && round < (Marked ? 4 : 1); round++) {
        again = false;
        Instruction* entry = instruction_list.head;
        while (entry) {
            Instruction* before = entry->prev;
            if ((Marked && !take_mark(entry)) || fired > passed * 4 + 64 || !group(entry)) {
                entry = entry->next;
                passed++;
                continue;
            }
            fired++;
            if (Marked) again = mark_around_change(before) || again;
            else if (before && before->prev) before = before->prev;
            entry = before ? before : instruction_list.head;
        }
    }
}

// The labels a walk down the list has passed, by their dense index
// (a table kept from function to function, the walk's mark in each).
struct PassedLabels {
    std::vector<unsigned> mark;
    unsigned walk = 0;
    void begin() {
        if (static_cast<int>(mark.size()) < label_index_count()) mark.resize(label_index_count(), 0);
        if (++walk == 0) {
            std::fill(mark.begin(), mark.end(), 0);
            walk = 1;
        }
    }
    void pass(int label) {
        int i = label_index(label);
        if (i >= 0) mark[i] = walk;
    }
    bool passed(int label) const {
        int i = label < 0 ? -1 : label_index(label);
        return i >= 0 && mark[i] == walk;
    }
};

PassedLabels passed_labels;

// The forms of a move, by its destination in the order of the whole
// list: a push, then those into an address register, then those into a
// data register (each fires only on its own kind).
bool move_form_rules(Instruction* in) {
    if (!in->dst) return false;
    switch (in->dst->kind) {
    case AM_PREDEC: return rule_push_address(in);
    case AM_AREG: return rule_clear_address_register(in) || rule_sum_by_lea(in);
    case AM_DREG:
        return rule_fold_word_operand(in) || rule_compare_immediate_in_place(in) || rule_eor_immediate(in) ||
               rule_decrement_test(in);
    default: return false;
    }
}

// One sweep of the list: constant adds side by side join, loads nothing
// reads and stores written over go.
// The sweep goes on after the entry it looked at, also when a rule has
// dropped it or the add after it: an unlinked entry still names its old
// neighbours, and the one after a dropped add is the entry's next.
// With `marked`, only the entries marked since a note of the list (and
// the ones after an entry that went).
// True when a rule fired.
bool drop_dead_entries(bool marked) {
    bool any = false;
    for (Instruction* entry = instruction_list.head; entry; entry = entry->next) {
        if (marked && !take_mark(entry)) continue;
        bool fired = false;
        if (entry->opcode == OP_ADD || entry->opcode == OP_SUB)
            fired = rule_combine_constant_adds(entry);
        else if (entry->opcode == OP_MOVE || entry->opcode == OP_MOVEQ || entry->opcode == OP_CLR)
            fired = rule_drop_dead_load(entry) || rule_drop_overwritten_store(entry);
        if (fired && marked) mark_entries_from(entry->next);
        any = any || fired;
    }
    return any;
}

// The rules over one function's list.
void optimize_list() {
    inline_small_calls();
    build_label_map();
    // Switches searched by compares first: the rules after follow them as
    // branches.
    for (Instruction* entry = instruction_list.head; entry; entry = entry->next)
        if (entry->opcode == OP_JSR) rule_switch_compares(entry);
    walk<shape_rules>();
    walk<cleanup_rules>();
    // The walks after look again only where the steps before them changed
    // something (loops run out count as changed all through).
    note_entries();
    unroll_counted_loops();
    // Loop pointers first: they read the copy-and-scale sequences the
    // rules below fold into lea.
    reduce_loop_indexes();
    rule_reuse_scaled_indexes();
    // What the registers hold across labels: the loads and branches it
    // removes open up the block rules again (an element scaling gone lets
    // an indexed operand form).
    if (propagate_values() && mark_changed_entries()) walk<cleanup_rules, true>();
    // The entries that only formed a register the walk above read as a
    // constant (the shapes it opened up are joined by now).
    drop_constant_formers();
    rule_drop_unread_local_stores();
    // The constants read in place of registers may now stand side by side;
    // loads nothing reads and stores written over go.
    bool later = drop_dead_entries(false);
    // The pointers and loads as the rules above left them.
    rule_loads_for_tests();
    drop_unread_counter_starts();
    // The moves they leave open up the block rules again.
    bool kept_apart = drop_saved_temporaries();
    // The sweep of dead loads at the end looks again only when the sweep
    // above fired (a load it dropped may have been the last reader of one
    // before), the walk here runs or a form below fires.
    bool again = fold_constant_operations() || kept_apart;
    if (again && mark_changed_entries()) walk<cleanup_rules, true>();
    later = later || again;
    // The loops' argument slots first: a pea is no push they follow.
    // Only a branch back to a label already passed can close a loop.
    passed_labels.begin();
    for (Instruction* entry = instruction_list.head; entry; entry = entry->next)
        if (entry->opcode == OP_LABEL) passed_labels.pass(static_cast<int>(entry->label));
        else if (is_conditional_branch(entry->opcode) && passed_labels.passed(branch_target(entry)))
            later = rule_reserve_loop_arguments(entry) || later;
    for (Instruction* entry = instruction_list.head; entry; entry = entry->next)
        if (entry->opcode == OP_MOVE || entry->opcode == OP_MOVEQ)
            later = move_form_rules(entry) || later;
        else if (entry->opcode == OP_ADD)
            later = rule_sum_into_address(entry) || later;
    // The loads those forms left unread.
    if (later && mark_changed_entries()) drop_dead_entries(true);
    // Last: the liveness walks of the rules above follow the dispatcher's
    // table, not an indexed jump.
    // The walk notes the calls of the function itself on the way (neither
    // rule here makes or drops one: a leaf function calls nothing).
    bool self_called = false;
    for (Instruction* entry = instruction_list.head; entry; entry = entry->next)
        if (entry->opcode == OP_JSR) {
            self_called = self_called || is_self_call(entry);
            rule_switch_table(entry);
        }
    rule_leaf_registers();
    // After every other rule: the frame goes when nothing needs a6. The
    // calls of the function itself are looked at without it, with what it
    // did with its parameters noted before.
    ParameterUse parameters = note_parameter_use(self_called);
    if (rule_drop_frame() && parameters.self_called) {
        rule_self_tail_calls(parameters);
        rule_turn_entry_test();
        rule_skip_leaf_calls();
        rule_decide_copied_tests(parameters);
        rule_known_small_results(parameters);
    }
    // The copies' constants and stores followed as the caller's were (the
    // second walk sees the paths the first one closed).
    if (inline_framed_calls() && copies_refoldable()) {
        bool frames = copies_link_frames();
        for (int round = 0; round < 2; round++)
            if (propagate_values() && !frames) walk<cleanup_rules>();
        drop_constant_formers();
        join_copy_stack_uses();
        if (!frames) drop_dead_entries(false);
    }
    rule_store_then_reload();
    keep_small_body();
    rule_mutual_tail_jumps(rule_tail_jumps());
}

}  // namespace

// The records the rules make come from a pool of the optimizer's own,
// emptied when the next function comes (the list that held them has been
// written by then): the local tables, whose size the console reports, stay
// what they are without -O.
void optimize_function() {
    if (!instruction_list.head) return;
    static MemoryPool own_pool;
    empty_pool(&own_pool);
    MemoryPool* active = global_pool_active ? &global_pool : &local_pool;
    MemoryPool saved = *active;
    *active = own_pool;
    optimize_list();
    own_pool = *active;
    *active = saved;
}
