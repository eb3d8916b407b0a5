// Stores into the frame's locals that nothing reads go.
#include "optimize/rules.h"
#include "optimize/flow.h"
#include "optimize/values.h"
#include <vector>

namespace {

struct Span {
    int32_t from;
    int32_t to;  // one past the last byte
};

std::vector<Span> read_spans;

// A d(a6) or (a6) operand with a constant d, its span in `span`.
bool frame_slot(const AddrMode* op, int size, Span* span) {
    if (!op || op->reg != 6) return false;
    int32_t d = 0;
    if (op->kind == AM_DISP) {
        if (!op->expr || op->expr->kind != EX_CONSTANT) return false;
        d = node_value(op->expr);
    } else if (op->kind != AM_IND) {
        return false;
    }
    *span = Span{d, d + (size > 0 ? size : 4)};
    return true;
}

// Whether `op` of `in` is written and not read: the destination of a
// move, the operand of a clear.
bool only_written(const Instruction* in, const AddrMode* op) {
    return (in->opcode == OP_MOVE && op == in->dst) || (in->opcode == OP_CLR && op == in->src);
}

// The spans of the frame the function reads; false when a6 is used in a
// way that lets the frame be reached otherwise (as a value, indexed, by
// lea or pea, by a movem, at a displacement that is not a constant).
bool collect_read_spans() {
    read_spans.clear();
    for (Instruction* e = instruction_list.head; e; e = e->next) {
        if (e->opcode == OP_LINK || e->opcode == OP_UNLK || e->opcode == OP_LABEL) continue;
        for (const AddrMode* op : {e->src, e->dst}) {
            if (!op || op->kind == AM_MASK || op->kind == AM_PCREL || !(value_regs(op) & areg_bit(6)))
                continue;
            Span span{0, 0};
            // A movem reaches more bytes than its size says.
            if (e->opcode == OP_LEA || e->opcode == OP_PEA || e->opcode == OP_MOVEM ||
                !frame_slot(op, e->size, &span))
                return false;
            if (!only_written(e, op)) read_spans.push_back(span);
        }
    }
    return true;
}

bool span_read(const Span& s) {
    for (const Span& r : read_spans)
        if (r.from < s.to && s.from < r.to) return true;
    return false;
}

// A move or clear into a local slot: its bytes in `span`.
bool local_store(const Instruction* e, Span* span) {
    const AddrMode* place = e->opcode == OP_MOVE ? e->dst : e->opcode == OP_CLR ? e->src : nullptr;
    return place && frame_slot(place, e->size, span) && span->to <= 0;
}

// Whether the list holds one at all (most lists do not: the reads of the
// frame are not collected then).
bool has_local_store() {
    Span span{0, 0};
    // Only a move or a clear through a6 can be one.
    for (const Instruction* e = instruction_list.head; e; e = e->next) {
        const AddrMode* place = e->opcode == OP_MOVE ? e->dst : e->opcode == OP_CLR ? e->src : nullptr;
        if (place && place->reg == 6 && local_store(e, &span)) return true;
    }
    return false;
}

}  // namespace

// A move or clear into a local slot (below a6) whose bytes no entry of the
// function reads goes, when the frame is reached only through d(a6)
// operands with constant d, the entry's flags are not read and its source
// steps no register; the entries that only formed a register it stored go
// with it. Parameter slots keep their stores (they lie in the caller's
// argument area).
void rule_drop_unread_local_stores() {
    // Locals live only in a frame made by the function's link.
    const Instruction* first = instruction_list.head;
    if (!first || first->opcode != OP_LINK || !has_local_store() || !collect_read_spans()) return;
    for (Instruction* e = instruction_list.head; e;) {
        Instruction* next = e->next;
        Span span{0, 0};
        if (local_store(e, &span) && !span_read(span) &&
            !(e->opcode == OP_MOVE && steps_operand(e->src)) && flags_unread_after(e)) {
            Instruction* before = e->prev;
            int reg = e->opcode == OP_MOVE ? reg_number(e->src) : -1;
            unlink_instruction(e);
            if (reg >= 0 && before) drop_formers(before, reg);
        }
        e = next;
    }
}
