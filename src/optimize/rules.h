// The -O rules, each on one entry of the list. A rule returns true when it
// changed the list; an unlinked entry still names its old neighbours.
#pragma once
#include "codegen/instructions.h"

bool rule_branch_chain(Instruction* in);
bool rule_branch_to_next(Instruction* in);
bool rule_branch_over_branch(Instruction* in);
bool rule_copy_epilogue(Instruction* in);
bool rule_rotate_loop(Instruction* in);
bool rule_drop_unused_label(Instruction* in);

bool rule_drop_reload(Instruction* in);
bool rule_drop_test(Instruction* in);
bool rule_merge_pop_push(Instruction* in);
bool rule_drop_pop_before_unlink(Instruction* in);
bool rule_combine_pop(Instruction* in);
bool rule_drop_repeated_load(Instruction* in);
bool rule_drop_self_move(Instruction* in);
bool rule_compare_in_place(Instruction* in);

bool rule_index_element(Instruction* in);
bool rule_compute_in_place(Instruction* in);
bool rule_fold_load(Instruction* in);
bool rule_postincrement(Instruction* in);

bool rule_drop_unread_extension(Instruction* in);
bool rule_load_into_target(Instruction* in);
bool rule_compute_on_stack(Instruction* in);
bool rule_reserve_loop_arguments(Instruction* in);
bool rule_push_address(Instruction* in);
bool rule_clear_address_register(Instruction* in);
bool rule_sum_by_lea(Instruction* in);
bool rule_sum_into_address(Instruction* in);
bool rule_fold_word_operand(Instruction* in);
bool rule_compare_immediate_in_place(Instruction* in);
bool rule_eor_immediate(Instruction* in);
bool rule_decrement_test(Instruction* in);
bool rule_combine_constant_adds(Instruction* in);
bool rule_drop_dead_load(Instruction* in);
bool rule_drop_overwritten_store(Instruction* in);

bool rule_switch_table(Instruction* in);
bool rule_switch_compares(Instruction* in);

// Over the whole function: element addressing in loops (loops.cpp).
void reduce_loop_indexes();
// Over the whole function: stores into locals nothing reads (frame_stores.cpp).
void rule_drop_unread_local_stores();
// On the whole function, before the frame rule: register variables of a
// function that calls nothing in scratch registers (leaf_registers.cpp).
void rule_leaf_registers();
// Calls of small leaf functions defined before (inline_calls.cpp): the
// calls become the bodies; the function's own body is kept when it is one.
void inline_small_calls();
// The starts of counted-down loops left unread (loop_count.cpp).
void drop_unread_counter_starts();
// Pushes and pops of temporaries no call separates (saved_temps.cpp).
bool drop_saved_temporaries();
// Operations on a constant just loaded, folded into the load (fold_constants.cpp).
bool fold_constant_operations();
// The calls of kept bodies with their own stack use, after the other rules.
bool inline_framed_calls();
// After them, whether the list may be walked again, and the restores and
// saves of copies side by side joined, constant adds to memory summed
// (copy_folds.cpp).
bool copies_refoldable();
bool copies_link_frames();
void join_copy_stack_uses();
void keep_small_body();
void forget_small_bodies();
// On the whole function, after the other rules.
bool rule_drop_frame();
void release_frame_walk();
// Last, after the body is kept: a one-argument call of another function
// before the return made a jump (tail_jumps.cpp); true when one was.
bool rule_tail_jumps();
// After it, when it made a jump: a jump to a body kept before that jumps
// back made a loop (mutual_jumps.cpp); the function's own list kept for
// the later ones.
void rule_mutual_tail_jumps(bool jumped);
void forget_jump_bodies();
// After the loop pointers: an index scaled again in a block taken from
// its first scaling (scaled_indexes.cpp).
void rule_reuse_scaled_indexes();
// Last but the kept body: a store read straight back (store_reload.cpp).
void rule_store_then_reload();
