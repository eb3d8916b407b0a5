// The entries the steps of the pass changed since a note of the list, so
// that a walk of rules after them looks again only where a rule may find
// something it did not find before.
#pragma once
#include "codegen/instructions.h"

// Notes every entry of the list as it stands (in each entry's stamp).
void note_entries();
// Marks what changed since the note: the entries changed, inserted or
// next to a removed one, with the entries near them (as far as the rules
// look either way); the labels nothing names any more; the branches to a
// label near a change. False when nothing changed.
bool mark_changed_entries();
// Whether a walk looks at the entry: marked, or made after the note and
// not looked at yet. Its mark goes.
inline bool take_mark(Instruction* entry) {
    constexpr uint32_t MARK = 0x80000000u;
    uint32_t stamp = entry->stamp;
    if (stamp == 0) {
        entry->stamp = MARK - 1;  // a stamp of no row, not marked
        return true;
    }
    entry->stamp = stamp & ~MARK;
    return (stamp & MARK) != 0;
}
// After a rule has fired at the entry after `before` (at the head when
// null): the entries around it marked, from as far back as the rules
// look forward to as far on as they look back. True when an entry before
// `before` got its mark (a walk that goes on at `before` has passed it).
bool mark_around_change(Instruction* before);
// The entries from `from` on, as far as the rules look back, marked.
void mark_entries_from(Instruction* from);
