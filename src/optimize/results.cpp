// A function none of whose returns gives a value leaves in d0 whatever the
// last computation put there; no caller may read it. The liveness walks
// of -O then take d0 as dead at its returns.
#include "optimize/results.h"
#include "expressions/statements.h"

bool result_read_at_return = true;

// The list's own returns first: most functions end in one with a value,
// and the statements inside are not looked at then.
bool returns_value(const Statement* list) {
    for (const Statement* s = list; s; s = s->next)
        if (s->kind == ST_RETURN && s->expr) return true;
    for (const Statement* s = list; s; s = s->next) {
        if (returns_value(s->body)) return true;
        if (s->kind == ST_IF && returns_value(s->alt)) return true;
    }
    return false;
}
