// The switch dispatcher's table as the -O switch rules read it.
#pragma once
#include <cstdint>
#include <vector>
#include "codegen/instructions.h"

struct CaseEntry {
    int32_t value;
    int label;
};

// The `dc.l label,value` lines after `jsr c%switch` into `cases` and the
// label of the closing `dc.l 0,default` into `fallback`; returns that
// closing line, or null when `call` is no such call or its table holds
// anything else.
Instruction* read_switch_table(Instruction* call, std::vector<CaseEntry>& cases, int* fallback);
// Whether the cases are dense enough for a table indexed by the selector
// (at least three, the range at most three times their number and 256
// entries, no value twice).
bool dense_cases(const std::vector<CaseEntry>& cases);
