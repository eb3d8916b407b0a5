// The first results of a recursive function, known before it runs: a
// function that calls itself and, run on the model of evaluate.cpp,
// reads nothing but its parameter slots and its own stack, adds constants
// to at most one global and lets nothing but its first slot decide a
// branch, an address, an operation or the result does for that slot what
// the runs found. Its results (when its returns hand d0 back) and its sums added
// to the global for the first four arguments from the first one whose run
// takes more than a dozen steps (past the way out) go into tables after
// the function; each way into it (its head, and each label its calls of
// itself enter) looks the argument up there first:
//   move.l 4(a7),d1; sub.l #lo,d1; cmp.l #n-1,d1; bhi Lrest;
//   add.l d1,d1; add.l d1,d1; lea Lresults,a0; move.l 0(a0,d1.l),d0;
//   lea Lsums,a0; move.l 0(a0,d1.l),d1; add.S d1,G; rts
// The unsigned compare takes in the whole slot, so the tables answer only
// for the very arguments the model ran. Not when fewer than two such
// arguments are found, when a run adds to another global or of another
// size, or at a label where d1 or the flags are still read.
#include "driver/pools.h"
#include "optimize/flow.h"
#include "optimize/recursion.h"
#include "optimize/results.h"

namespace {

constexpr int LAST_START = 15;   // the first argument whose run calls itself looked for up to here
constexpr int MAX_VALUES = 4;

struct Table {
    int32_t low;
    int count;
    int32_t value[MAX_VALUES];
    uint32_t delta[MAX_VALUES];
    bool results;              // d0 is read at the returns
    const AddrMode* place;     // the global added to, or null
    int place_size;
    int label[2];              // the results' table, the sums'
    int slots;                 // the parameter slots the function names
};

// Whether a run can stand in the table beside those before it.
bool fits(const SelfRun& run, const Table& t) {
    if (t.results && !run.result_known) return false;
    return !run.place || !t.place || (run.place_size == t.place_size && operands_equal(run.place, t.place));
}

void take(const SelfRun& run, Table& t) {
    t.value[t.count] = run.result;
    t.delta[t.count] = run.delta;
    if (run.place) {
        t.place = run.place;
        t.place_size = run.place_size;
    }
    t.count++;
}

bool find_table(Table& t) {
    SelfRun run;
    int32_t v = 0;
    t.count = 0;
    t.place = nullptr;
    t.place_size = 0;
    t.results = result_read_at_return;
    for (; v <= LAST_START; v++)
        if (evaluate_self(v, t.slots, &run) && run.calls > 0 && fits(run, t)) break;
    if (v > LAST_START) return false;
    t.low = v;
    take(run, t);
    while (t.count < MAX_VALUES && evaluate_self(v + t.count, t.slots, &run) && fits(run, t)) take(run, t);
    return t.count >= 2;
}

AddrMode* indexed_by_d1(int base) {
    AddrMode* element = areg_operand(base);
    element->kind = AM_INDEX_D;
    element->index_reg = 1;
    element->expr = new_value_node(EX_CONSTANT, 0);
    return element;
}

// The look-up, put before `at`.
void put_lookup(Instruction* at, const Table& t) {
    int rest = take_optimizer_label();
    if (rest < 0) return;
    auto put = [&](Instruction* e) { insert_before(at, e); };
    AddrMode* slot = areg_operand(7);
    slot->kind = AM_DISP;
    slot->expr = new_value_node(EX_CONSTANT, 4);
    put(new_code_entry(OP_MOVE, SZ_LONG, slot, dreg_operand(1)));
    if (t.low) put(new_code_entry(OP_SUB, SZ_LONG, immediate_operand(t.low), dreg_operand(1)));
    put(new_code_entry(OP_CMP, SZ_LONG, immediate_operand(t.count - 1), dreg_operand(1)));
    put(new_code_entry(OP_BHI, SZ_NONE, label_operand(rest), nullptr));
    put(new_code_entry(OP_ADD, SZ_LONG, dreg_operand(1), dreg_operand(1)));
    put(new_code_entry(OP_ADD, SZ_LONG, dreg_operand(1), dreg_operand(1)));
    if (t.results) {
        put(new_code_entry(OP_LEA, SZ_NONE, label_operand(t.label[0]), areg_operand(0)));
        put(new_code_entry(OP_MOVE, SZ_LONG, indexed_by_d1(0), dreg_operand(0)));
    }
    if (t.place) {
        put(new_code_entry(OP_LEA, SZ_NONE, label_operand(t.label[1]), areg_operand(0)));
        put(new_code_entry(OP_MOVE, SZ_LONG, indexed_by_d1(0), dreg_operand(1)));
        put(new_code_entry(OP_ADD, t.place_size, dreg_operand(1), copy_operand(t.place)));
    }
    put(new_code_entry(OP_RTS, SZ_NONE, nullptr, nullptr));
    put(new_label_entry(rest));
}

void put_table(int label, const int32_t* values, int count) {
    insert_after(instruction_list.tail, new_label_entry(label));
    for (int i = 0; i < count; i++)
        insert_after(instruction_list.tail, new_code_entry(OP_DC, SZ_LONG, absolute_operand(values[i]), nullptr));
}

// Whether `label` is the operand of a `jsr` of the function.
bool entered_by_call(int label) {
    for (const Instruction* in = instruction_list.head; in; in = in->next)
        if (in->opcode == OP_JSR && in->src && in->src->kind == AM_ABS && in->src->expr &&
            in->src->expr->kind == EX_LABEL_ADDRESS && node_value(in->src->expr) == label)
            return true;
    return false;
}

}  // namespace

void rule_known_small_results(const ParameterUse& use) {
    if (!use.known || !use.self_called || !instruction_list.head) return;
    Table t;
    t.slots = 0;
    for (uint32_t named = use.slots; named; named >>= 1) t.slots++;
    if (!find_table(t)) return;
    t.label[0] = t.results ? take_optimizer_label() : 0;
    t.label[1] = t.place ? take_optimizer_label() : 0;
    if (t.label[0] < 0 || t.label[1] < 0) return;
    // The labels the calls enter, while the list is as the model ran it:
    // a7 there is as on entry, so no register save may come before them.
    std::vector<Instruction*> entries;
    bool saves = false;
    for (Instruction* in = instruction_list.head; in; in = in->next)
        if (in->opcode == OP_MOVEM) saves = true;
        else if (in->opcode == OP_LABEL && entered_by_call(static_cast<int>(in->label))) {
            if (saves || !in->next || !dead_after(in, dreg_bit(1)) || !flags_unread_after(in)) return;
            entries.push_back(in);
        }
    Instruction* head = instruction_list.head;
    put_lookup(head, t);
    for (Instruction* label : entries) put_lookup(label->next, t);
    if (t.results) put_table(t.label[0], t.value, t.count);
    if (t.place) {
        int32_t sums[MAX_VALUES];
        for (int i = 0; i < t.count; i++) sums[i] = static_cast<int32_t>(t.delta[i]);
        put_table(t.label[1], sums, t.count);
    }
}
