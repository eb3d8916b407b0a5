// Regions of code that run on only some paths of an expression. A temporary
// is saved on the stack by the claim that first needs its register, and
// popped by its owner just before the next use. If that claim lies on one
// path only while the pop comes after the paths join, the other path pops a
// value it never pushed. Such a region is detected after the fact (the high
// mark of a kind of temporary stays raised across it while temporaries were
// live before it) and generated again behind an unconditional save, so that
// expressions that never spill there keep their code unchanged.
#include "codegen/branch_regions.h"

#include <unordered_set>
#include <vector>

#include "codegen/instructions.h"
#include "codegen/temporaries.h"
#include "output/asm_writer.h"

namespace {

struct Snapshot {
    Instruction* tail;  // null when the list was empty
    TempState temps;
    int label;
};

Snapshot take_snapshot() {
    return {instruction_list.head ? instruction_list.tail : nullptr, temp_state(), next_label};
}

// Drops every instruction appended since the snapshot and restores the
// temporaries and the label counter, so a new generation numbers alike.
void roll_back(const Snapshot& s) {
    if (s.tail) {
        s.tail->next = nullptr;
        instruction_list.tail = s.tail;
    } else {
        instruction_list.head = nullptr;
    }
    set_temp_state(s.temps);
    next_label = s.label;
}

// Constructs found to need the save, while the outermost one is generated;
// nodes live only as long as the function's pool, hence the clearing.
std::unordered_set<const ExprNode*> saved_before;
// For each construct being generated, outermost first: were temporaries
// live when it began?
std::vector<bool> active_live;
// Set by a construct that needs the save but leaves the new generation to
// an enclosing one (whose own code must then be generated again too).
bool regeneration_requested = false;

bool enclosing_live_region() {
    for (size_t i = 0; i + 1 < active_live.size(); i++)
        if (active_live[i])
            return true;
    return false;
}

// One generation of both parts; true when the construct itself turns out to
// need the save.
bool generate_once(const ExprNode* key, bool live, const std::function<void()>& always,
                   const std::function<void()>& sometimes) {
    bool presaved = saved_before.count(key) > 0;
    if (presaved)
        save_live_temporaries();
    always();
    int data_high = data_temp_high;
    int addr_high = addr_temp_high;
    sometimes();
    return live && !presaved && (data_temp_high > data_high || addr_temp_high > addr_high);
}

// A construct nested in another that had live temporaries leaves the new
// generation to the outermost such one, so that a whole nest of constructs
// is generated again once rather than once per level. Every repetition
// marks at least one more construct, so the loop ends.
void generate_region(const ExprNode* key, const std::function<void()>& always,
                     const std::function<void()>& sometimes) {
    Snapshot start = take_snapshot();
    bool live = start.temps.data_count > 0 || start.temps.addr_count > 0;
    bool outer_request = regeneration_requested;
    active_live.push_back(live);
    for (;;) {
        regeneration_requested = false;
        bool needs_save = generate_once(key, live, always, sometimes);
        if (needs_save)
            saved_before.insert(key);
        if (!needs_save && !regeneration_requested)
            break;
        if (enclosing_live_region() || !live) {
            outer_request = true;
            break;
        }
        roll_back(start);
    }
    active_live.pop_back();
    regeneration_requested = outer_request;
}

}  // namespace

void guard_conditional_code(const ExprNode* key, const std::function<void()>& always,
                            const std::function<void()>& sometimes) {
    generate_region(key, always, sometimes);
    if (active_live.empty()) {
        saved_before.clear();
        regeneration_requested = false;
    }
}

void reset_branch_regions() {
    saved_before.clear();
    active_live.clear();
    regeneration_requested = false;
}
