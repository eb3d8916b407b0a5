// The first results of a recursive function, known before it runs: a
// function that calls itself and, run on the model of evaluate.cpp,
// reads nothing but its first parameter slot and its own stack hands back
// d0 as a function of that slot alone. Its results for the first few
// arguments from 0 up whose run calls itself (the levels just above the
// way out) go into a table; each way into the function (its head, and
// each label the function's calls of itself enter) looks the argument up
// there first:
//   move.l 4(a7),d1; sub.l #lo,d1; cmp.l #n-1,d1; bhi Lrest;
//   add.l d1,d1; add.l d1,d1; lea Ltable,a0; move.l 0(a0,d1.l),d0; rts
// The unsigned compare takes in the whole slot, so the table answers only
// for the very arguments the model ran. Not when any of those runs stops
// short, when fewer than two such arguments are found, or at a label
// where d1 or the flags are still read.
#include "driver/pools.h"
#include "optimize/flow.h"
#include "optimize/recursion.h"

namespace {

constexpr int FIRST_TRIED = 0;
constexpr int LAST_START = 15;   // the first recursive argument looked for up to here
constexpr int MAX_VALUES = 4;

struct Table {
    int32_t low;
    int count;
    int32_t value[MAX_VALUES];
    int label;
};

bool find_table(Table& t) {
    int calls = 0;
    int32_t v = FIRST_TRIED;
    int32_t result = 0;
    for (; v <= LAST_START; v++)
        if (evaluate_self(v, &result, &calls) && calls > 0) break;
    if (v > LAST_START) return false;
    t.low = v;
    t.count = 0;
    t.value[t.count++] = result;
    while (t.count < MAX_VALUES && evaluate_self(v + t.count, &result, &calls)) t.value[t.count++] = result;
    return t.count >= 2;
}

// The look-up, put before `at` (or at the end for a null `at`).
void put_lookup(Instruction* at, const Table& t) {
    int rest = take_optimizer_label();
    if (rest < 0) return;
    auto put = [&](Instruction* e) {
        if (at) insert_before(at, e);
        else insert_after(instruction_list.tail, e);
    };
    AddrMode* slot = areg_operand(7);
    slot->kind = AM_DISP;
    slot->expr = new_value_node(EX_CONSTANT, 4);
    put(new_code_entry(OP_MOVE, SZ_LONG, slot, dreg_operand(1)));
    if (t.low) put(new_code_entry(OP_SUB, SZ_LONG, immediate_operand(t.low), dreg_operand(1)));
    put(new_code_entry(OP_CMP, SZ_LONG, immediate_operand(t.count - 1), dreg_operand(1)));
    put(new_code_entry(OP_BHI, SZ_NONE, label_operand(rest), nullptr));
    put(new_code_entry(OP_ADD, SZ_LONG, dreg_operand(1), dreg_operand(1)));
    put(new_code_entry(OP_ADD, SZ_LONG, dreg_operand(1), dreg_operand(1)));
    put(new_code_entry(OP_LEA, SZ_NONE, label_operand(t.label), areg_operand(0)));
    AddrMode* element = areg_operand(0);
    element->kind = AM_INDEX_D;
    element->index_reg = 1;
    element->expr = new_value_node(EX_CONSTANT, 0);
    put(new_code_entry(OP_MOVE, SZ_LONG, element, dreg_operand(0)));
    put(new_code_entry(OP_RTS, SZ_NONE, nullptr, nullptr));
    put(new_label_entry(rest));
}

// Whether `label` is the operand of a `jsr` of the function.
bool entered_by_call(int label) {
    for (const Instruction* in = instruction_list.head; in; in = in->next)
        if (in->opcode == OP_JSR && branch_target(in) < 0 && in->src && in->src->kind == AM_ABS &&
            in->src->expr && in->src->expr->kind == EX_LABEL_ADDRESS && node_value(in->src->expr) == label)
            return true;
    return false;
}

}  // namespace

void rule_known_small_results(const ParameterUse& use) {
    if (!use.known || !use.self_called || !instruction_list.head) return;
    Table t;
    if (!find_table(t)) return;
    t.label = take_optimizer_label();
    if (t.label < 0) return;
    // The labels the calls enter, while the list is as the model ran it.
    std::vector<Instruction*> entries;
    for (Instruction* in = instruction_list.head; in; in = in->next)
        if (in->opcode == OP_LABEL && entered_by_call(static_cast<int>(in->label))) {
            if (!dead_after(in, dreg_bit(1)) || !flags_unread_after(in)) return;
            entries.push_back(in);
        }
    Instruction* head = instruction_list.head;
    put_lookup(head, t);
    for (Instruction* label : entries) put_lookup(label->next, t);
    insert_after(instruction_list.tail, new_label_entry(t.label));
    for (int i = 0; i < t.count; i++)
        insert_after(instruction_list.tail, new_code_entry(OP_DC, SZ_LONG, absolute_operand(t.value[i]), nullptr));
}
