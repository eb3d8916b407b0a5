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
bool equal_expr(const ExprNode* x, const ExprNode* y);
int candidate_weight(const RegCandidate* c);
void order_candidates();
