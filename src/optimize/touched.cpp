// The entries changed since a note of the list: a row per entry noted,
// compared with the list later. An entry's stamp is its row's number
// plus one (0 for an entry made after the note), with the walks' mark in
// the top bit.
#include "optimize/touched.h"
#include "optimize/flow.h"
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t MARK = 0x80000000u;

// An entry as it was noted. The stamps come from the function's one note:
// an entry made after it has none. No other entry of the list can match
// a row in all four (no two entries have one next).
struct Row {
    const Instruction* next;
    const AddrMode* src;  // the label number for a label
    const AddrMode* dst;
    uint32_t shape;       // opcode and size
};

std::vector<Row> rows;
uint32_t noted = 0;
// The labels near a change, by dense index: the comparison's number.
std::vector<uint32_t> label_notes;
uint32_t comparison = 0;

// How far the rules look from their entry: forward (a compute in place,
// a pop merged with the pushes after it) and back (a repeated load).
constexpr int LOOK_FORWARD = 8;
constexpr int LOOK_BACK = 12;

// The opcode and size side by side, read as one.
uint32_t shape_of(const Instruction* e) {
    static_assert(offsetof(Instruction, size) == offsetof(Instruction, opcode) + 2);
    uint32_t shape;
    memcpy(&shape, &e->opcode, sizeof shape);
    return shape;
}

// Whether the entry stands as it was noted, with the same entry after
// it (an entry inserted or removed before it shows at the one before).
bool unchanged(const Instruction* e) {
    uint32_t n = (e->stamp & ~MARK) - 1;
    if (n >= noted) return false;
    const Row& row = rows[n];
    return ((row.next != e->next) | (row.src != e->src) | (row.dst != e->dst) |
            (row.shape != shape_of(e))) == 0;
}

void note_label(int label) {
    int i = label < 0 ? -1 : label_index(label);
    if (i >= 0) label_notes[i] = comparison;
}

bool label_noted(int label) {
    int i = label < 0 ? -1 : label_index(label);
    return i >= 0 && label_notes[i] == comparison;
}

// The entries before a change whose rules reach it; the labels among them
// noted (a branch to one may now go further). True when one was a label.
bool mark_before(Instruction* at) {
    bool label = false;
    for (int k = 0; at && k < LOOK_FORWARD; k++, at = at->prev) {
        at->stamp |= MARK;
        if (at->opcode == OP_LABEL) {
            note_label(static_cast<int>(at->label));
            label = true;
        }
    }
    return label;
}

}  // namespace

void note_entries() {
    noted = 0;
    for (Instruction* e = instruction_list.head; e; e = e->next) {
        if (noted == rows.size()) rows.resize(rows.size() * 2 + 256);
        rows[noted] = Row{e->next, e->src, e->dst, shape_of(e)};
        e->stamp = ++noted;
    }
}

bool mark_changed_entries() {
    if (static_cast<int>(label_notes.size()) < label_index_count())
        label_notes.resize(label_index_count(), 0);
    if (++comparison == 0) {
        std::fill(label_notes.begin(), label_notes.end(), 0);
        comparison = 1;
    }
    bool changed = false;
    bool labels = false;
    int after = 0;  // entries after a change still to be marked
    // A head that is not the first entry noted: the ones before it went.
    Instruction* head = instruction_list.head;
    if (head && (head->stamp & ~MARK) != 1) changed = true;
    for (Instruction* e = head; e; e = e->next) {
        if (unchanged(e)) {
            uint32_t stamp = e->stamp & ~MARK;
            if (after > 0) {
                after--;
                stamp |= MARK;
            } else if (e->opcode == OP_LABEL && label_uses(static_cast<int>(e->label)) == 0) {
                stamp |= MARK;
            }
            e->stamp = stamp;
            continue;
        }
        // The entry itself is marked as one made after the note when it
        // has no row.
        changed = true;
        labels = mark_before(e) || labels;
        after = LOOK_BACK;
    }
    if (!changed) return false;
    if (labels)
        for (Instruction* e = instruction_list.head; e; e = e->next)
            if (is_branch(e->opcode) && label_noted(branch_target(e))) e->stamp |= MARK;
    return true;
}

bool mark_around_change(Instruction* before) {
    Instruction* e = before ? before : instruction_list.head;
    bool behind = false;
    for (int k = 0; e && k <= LOOK_FORWARD; k++, e = e->prev) {
        e->stamp |= MARK;
        behind = behind || k > 0;
    }
    if (before) mark_entries_from(before->next);
    return behind;
}

void mark_entries_from(Instruction* from) {
    for (int k = 0; from && k < LOOK_BACK; k++, from = from->next) from->stamp |= MARK;
}
