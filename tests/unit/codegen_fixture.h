// Fixture of the code generator tests (expressions, assignments, calls,
// conditions, statements, register variables): the shared vocabulary
// (test_support.h), a clean generator state per case and the balance of
// the temporaries. The code is printed without the peephole pass, so the
// generator's own choices show.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "codegen/expr_codegen.h"
#include "codegen/instructions.h"
#include "codegen/register_vars.h"
#include "codegen/stmt_codegen.h"
#include "codegen/temporaries.h"
#include "declarations/declarations.h"
#include "declarations/symbols.h"
#include "driver/driver.h"
#include "driver/pools.h"
#include "expressions/statements.h"
#include "output/asm_writer.h"
#include "test_support.h"

namespace cgtest {

using namespace support;

// Fresh compiler state: empty list, counters as at the start of a statement.
inline void fresh_state() { support::reset_all(); }

// Every temporary given back, the rotation where it starts.
inline bool temps_balanced() {
    return data_temp_count == 0 && addr_temp_count == 0 && data_temp_high == 2 &&
           addr_temp_high == 1;
}

class StmtTest : public ::testing::Test {
protected:
    void SetUp() override { support::reset_all(); }
    void TearDown() override { support::reset_all(); }
};

// Labels numbered from 100.
class CodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        support::reset_all();
        next_label = 100;
    }
    void TearDown() override { support::reset_all(); }

    // The instruction list as the writer prints it.
    static std::string code() { return support::code_text(); }

    static void expect_temps_free() { EXPECT_TRUE(temps_balanced()); }
};

}  // namespace cgtest
