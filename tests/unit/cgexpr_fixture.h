// Fixture of the expression code generator tests: the shared vocabulary
// (test_support.h), a clean generator state per case and the balance of
// the temporaries. The code is printed without the peephole pass, so the
// generator's own choices show.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "codegen/expr_codegen.h"
#include "codegen/instructions.h"
#include "codegen/temporaries.h"
#include "driver/driver.h"
#include "expressions/expr_tree.h"
#include "output/asm_writer.h"
#include "test_support.h"

namespace cgexpr {

using namespace support;
// Fresh compiler state: empty list, counters as at the start of a statement.
inline void fresh_state() { support::reset_all(); }

inline bool temps_balanced() {
    return data_temp_count == 0 && addr_temp_count == 0 && data_temp_high == 2 &&
           addr_temp_high == 1;
}

}  // namespace cgexpr
