// The rules on a function's calls of itself (tail_calls.cpp,
// leaf_calls.cpp): they run on the function without its frame, where the
// parameters are read off a7.
#pragma once
#include <cstdint>
#include "codegen/instructions.h"
#include "optimize/optimize.h"

// What the function does with its parameter slots, noted while they are
// still read off a6: bit i of `slots` for each long slot i named; `known`
// false when the address of a parameter or of the stack is taken;
// `self_called` when it calls itself by name.
struct ParameterUse {
    bool known;
    bool self_called;
    uint32_t slots;
};
ParameterUse note_parameter_use();

// `jsr NAME` of the function itself.
bool is_self_call(const Instruction* in);
// An instruction of the entry a copy may run in the caller's place: it
// writes at most a scratch register and the flags, reads the stack only
// at 4(a7) and above, and moves no register by itself.
bool is_copyable_entry(const Instruction* in);
// `d(a7)`, or `(a7)` for 0.
AddrMode* stack_operand(const AddrMode* model, int32_t offset);

// Self tail calls become branches back to the top; the other self calls
// skip the call when the function's entry test would return at once.
void rule_self_tail_calls(const ParameterUse& use);
// Set when a self tail call became a loop (cleared by the mutual tail jump
// rule, last for each function: it keeps the loop's slots in registers).
extern bool self_tail_loop_made;
void rule_skip_leaf_calls();
// A head test that branches to the way out turned to branch into the body (entry_tests.cpp).
void rule_turn_entry_test();
// After the copies: copies of the head test on the function's own unchanged
// slot decided (decided_tests.cpp).
void rule_decide_copied_tests(const ParameterUse& use);

// What a run of the function on a model of the machine (evaluate.cpp)
// does for one argument in its first parameter slot: d0 at the return
// (when known), the calls of itself and the steps it made, and the sum
// of the constants it added to one global (`place`, of `place_size`
// bytes; null when none).
struct SelfRun {
    int32_t result;
    bool result_known;
    int calls;
    int steps;
    const AddrMode* place;
    int place_size;
    uint32_t delta;
};
// The other slots of the `slots` the function names hold values the run
// may move but not use. False when the run reads or writes anything but
// those slots, its own stack and that global's adds, uses a value it does
// not know, or stops short.
bool evaluate_self(int32_t argument, int slots, SelfRun* run);
// The results of the first arguments above the way out, looked up in a
// table at each way into the function (known_results.cpp).
void rule_known_small_results(const ParameterUse& use);
