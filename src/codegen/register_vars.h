// Register variables: folding, use counts, the choice of D3-D7 and A2-A5,
// the save and the loads, and the rewrite of the trees.
#pragma once
#include <cstdint>
#include "expressions/statements.h"

struct RegCandidate {
    RegCandidate* next;
    ExprNode* expr;        // private copy of the first node met
    int32_t use_count;
    int32_t address_count;
    int32_t address_taken;
    int32_t reg;           // register number, -1 for none
};

extern RegCandidate* candidates;
extern int saved_register_mask;

void assign_register_variables(Statement* statements);
// No candidate, no register saved, an empty candidate index.
void reset_register_vars();
bool equal_expr(const ExprNode* x, const ExprNode* y);
int candidate_weight(const RegCandidate* c);
void order_candidates();

// The steps of the pass, in the order it runs them.
void collect_uses(Statement* statements);
void count_uses(ExprNode* node, bool in_address);
RegCandidate* record_use(ExprNode* node, bool in_address);
RegCandidate* mark_address_taken(const ExprNode* address);
// Excludes every load candidate of a frame address that is also loaded
// with another width (the members of a local union): a store through one
// member must be seen through the others, so none of them is kept apart in
// a register.
void exclude_mixed_width_loads();
void choose_registers();
void rewrite_statements(Statement* statements);
void rewrite_uses(ExprNode* node);
// The first candidate equal to `node`, or null.
RegCandidate* find_candidate(const ExprNode* node);
