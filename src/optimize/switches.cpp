// Rules on switch statements: a dense table dispatched by an index
// instead of the dispatcher's search.
#include "optimize/rules.h"
#include "optimize/flow.h"
#include "optimize/switches.h"
#include "driver/pools.h"

namespace {

bool label_of(const AddrMode* op, int* label) {
    if (!op || op->kind != AM_ABS || !op->expr || op->expr->kind != EX_LABEL_ADDRESS) return false;
    *label = node_value(op->expr);
    return true;
}

bool constant_of(const AddrMode* op, int32_t* value) {
    if (!op || op->kind != AM_ABS || !op->expr || op->expr->kind != EX_CONSTANT) return false;
    *value = node_value(op->expr);
    return true;
}

AddrMode* indirect(int areg) {
    AddrMode* op = areg_operand(areg);
    op->kind = AM_IND;
    return op;
}

}  // namespace

Instruction* read_switch_table(Instruction* call, std::vector<CaseEntry>& cases, int* fallback) {
    cases.clear();
    *fallback = -1;
    if (!is_switch_call(call)) return nullptr;
    for (Instruction* entry = call->next; entry && entry->opcode == OP_DC; entry = entry->next) {
        CaseEntry c;
        int32_t zero;
        if (label_of(entry->src, &c.label) && constant_of(entry->dst, &c.value)) {
            cases.push_back(c);
            continue;
        }
        if (constant_of(entry->src, &zero) && zero == 0 && label_of(entry->dst, fallback))
            return entry;
        return nullptr;
    }
    return nullptr;
}

bool dense_cases(const std::vector<CaseEntry>& cases) {
    if (cases.size() < 3) return false;
    int64_t low = cases[0].value, high = cases[0].value;
    for (const CaseEntry& c : cases) {
        low = c.value < low ? c.value : low;
        high = c.value > high ? c.value : high;
    }
    int64_t range = high - low + 1;
    if (range > 256 || range > 3 * static_cast<int64_t>(cases.size())) return false;
    uint64_t seen[4] = {0, 0, 0, 0};   // a bit of each of the (at most 256) values
    for (const CaseEntry& c : cases) {
        auto i = static_cast<size_t>(c.value - low);
        uint64_t bit = uint64_t{1} << (i % 64);
        if (seen[i / 64] & bit) return false;
        seen[i / 64] |= bit;
    }
    return true;
}

// `jsr c%switch` with its table of `dc.l label,value` lines and the last
// `dc.l 0,default`: when the values are dense (at least three, the range
// at most three times their number and 256 entries), the selector in d0
// indexes a table of labels instead, every hole and every value outside
// the range going to the default:
//     sub.l #min,d0; cmp.l #max-min,d0; bhi default; asl.l #2,d0;
//     lea table,a0; move.l 0(a0,d0.l),a0; jmp (a0)
// It uses only d0 and a0, which the dispatcher uses too. Not when the
// table holds anything else, or a value twice (the first one counts, as
// for the dispatcher, but such a table is left alone).
bool rule_switch_table(Instruction* in) {
    static std::vector<CaseEntry> cases;
    int fallback = -1;
    Instruction* last = read_switch_table(in, cases, &fallback);
    if (!last || !dense_cases(cases)) return false;
    int64_t low = cases[0].value;
    for (const CaseEntry& c : cases) low = c.value < low ? c.value : low;
    int64_t range = 0;
    for (const CaseEntry& c : cases) range = c.value - low + 1 > range ? c.value - low + 1 : range;
    static std::vector<int> targets;   // kept from call to call
    targets.assign(static_cast<size_t>(range), -1);
    for (const CaseEntry& c : cases) targets[static_cast<size_t>(c.value - low)] = c.label;
    int table = take_optimizer_label();
    if (table < 0) return false;
    // The old call and table go; the new code takes their place.
    Instruction* after = in->prev;
    Instruction* entry = last->next;
    for (Instruction* old = in; old != entry;) {
        Instruction* following = old->next;
        unlink_instruction(old);
        old = following;
    }
    Instruction* at = after;
    auto put = [&at](Instruction* e) { at = insert_after(at, e); };
    if (low != 0)
        put(new_code_entry(OP_SUB, SZ_LONG, immediate_operand(static_cast<int32_t>(low)), dreg_operand(0)));
    put(new_code_entry(OP_CMP, SZ_LONG, immediate_operand(static_cast<int32_t>(range - 1)), dreg_operand(0)));
    put(new_code_entry(OP_BHI, SZ_NONE, label_operand(fallback), nullptr));
    put(new_code_entry(OP_ASL, SZ_LONG, immediate_operand(2), dreg_operand(0)));
    put(new_code_entry(OP_LEA, SZ_NONE, label_operand(table), areg_operand(0)));
    AddrMode* element = areg_operand(0);
    element->kind = AM_INDEX_D;
    element->index_reg = 0;
    element->expr = new_value_node(EX_CONSTANT, 0);
    put(new_code_entry(OP_MOVE, SZ_LONG, element, areg_operand(0)));
    put(new_code_entry(OP_JMP, SZ_NONE, indirect(0), nullptr));
    put(new_label_entry(table));
    for (size_t i = 0; i < targets.size(); i += 2) {
        int first = targets[i] < 0 ? fallback : targets[i];
        int second = i + 1 < targets.size() ? (targets[i + 1] < 0 ? fallback : targets[i + 1]) : fallback;
        put(new_code_entry(OP_DC, SZ_LONG, label_operand(first), label_operand(second)));
    }
    return true;
}
