// Hash index of the register-variable candidates of one function. It
// answers what a walk of the candidate list from its front would answer,
// so that functions with thousands of distinct constants, names and
// variables are counted and rewritten in linear time.
#pragma once
#include <cstdint>
#include "codegen/register_vars.h"

// Empties the index (at the start of each function's pass).
void clear_candidate_index();
// The candidate equal to `node` (equal_expr), or null. Only constants,
// label, name and frame addresses and the loads of frame addresses can be
// candidates; for any other node the answer is null.
RegCandidate* indexed_candidate(const ExprNode* node);
// Enters a candidate just put at the front of the list.
void index_candidate(RegCandidate* candidate);
// The load candidate of the frame offset nearest the front of the list
// (the one made last, of whatever width), or null.
RegCandidate* newest_load_of(int32_t offset);
