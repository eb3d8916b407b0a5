// What the loop rules share: a loop as a range of the list, what its
// entries write, and the address registers a rule may take there.
#pragma once
#include "optimize/flow.h"

// A loop: the label at its top and the last branch back to it. Every
// entry from `head` to `back` (both included) belongs to it.
struct LoopRange {
    Instruction* head;
    Instruction* back;
};

// The loops of the function whose only way in is the fall-through into
// the head (every label inside is named by branches inside alone), with
// nothing inside that the rules do not follow; outer loops first.
std::vector<LoopRange> find_simple_loops();

// Every register an entry may change, wholly or in part; ALL_REGS for an
// entry whose effect is not followed. A restore followed by the return
// changes nothing the loop sees again.
RegSet regs_changed(const Instruction* in);
// The union of regs_changed over the loop, and whether it calls.
RegSet loop_changes(const LoopRange& loop, bool* calls);
// Every register the loop names in any operand.
RegSet loop_names(const LoopRange& loop);

// An address register the loop may hold a value of its own in from its
// head on: one the function never names (a callee-saved one is then added
// to the save and every restore), or a0/a1 when the loop does not call or
// name it and it is dead at the head; none of `taken`. -1 when there is none.
int take_loop_areg(const LoopRange& loop, RegSet taken);

// A global's address formed in the loop formed before it (loop_invariants.cpp).
void hoist_loop_addresses(const LoopRange& loop);
// `lea sym,aT; move.l aT,aP` before the head made `lea sym,aP`.
void fold_loop_base(const LoopRange& loop);
// A saved a2-a5 dead at the head and not named by the loop, or -1 (loop_invariants.cpp).
int take_saved_dead_areg(const LoopRange& loop, RegSet named);
// A load at the head moved into the test of the next element (loop_loads.cpp).
bool rule_load_for_test(const LoopRange& loop);
// The rule above on every loop of the function; the loops are not looked
// for when no label has the load after it.
void rule_loads_for_tests();
// The rewriting of element accesses in one loop (loop_access.cpp).
void reduce_loop_accesses(const LoopRange& loop);
// An index that only counts the iterations counted down (loop_count.cpp).
void count_loop_down(const LoopRange& loop);
// A byte loop's index made a pointer that walks the bytes (loop_bytes.cpp).
void rule_walk_bytes(const LoopRange& loop);
// Loops of a known small count run out in full (loop_unroll.cpp).
void unroll_counted_loops();
