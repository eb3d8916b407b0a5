// The register choice of -O for a function without loops: each use there
// runs at most once per call, and a memory operand serves most uses in as
// many instructions as a register does, while the register costs the save
// and restore of the movem pair and, for a parameter or a constant, its
// load. Only a candidate used often as an address (each such use saves
// the move into an address register) pays for that.
#include "optimize/register_cost.h"
#include "expressions/statements.h"

bool has_loop(const Statement* list) {
    for (const Statement* s = list; s; s = s->next) {
        switch (s->kind) {
        case ST_WHILE: case ST_FOR: case ST_DO:
        case ST_LABEL:  // a goto may come back to it
            return true;
        case ST_IF:
            if (has_loop(s->body) || has_loop(s->alt)) return true;
            break;
        case ST_SWITCH: case ST_CASE:
            if (has_loop(s->body)) return true;
            break;
        default: break;
        }
    }
    return false;
}

// The first register costs the movem pair and its load (three entries per
// call): four address uses; every further one its load only: two.
bool worth_register_without_loops(int address_count, int chosen_so_far) {
    return address_count >= (chosen_so_far == 0 ? 4 : 2);
}
