// Fixture of the statement and register-variable tests: the shared
// vocabulary (test_support.h) and a clean generator state. The code is
// printed without the peephole pass, so the generator's own output shows.
#pragma once
#include "test_support.h"
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "codegen/instructions.h"
#include "codegen/register_vars.h"
#include "codegen/stmt_codegen.h"
#include "codegen/temporaries.h"
#include "declarations/declarations.h"
#include "declarations/symbols.h"
#include "driver/driver.h"
#include "driver/pools.h"
#include "expressions/expr_tree.h"
#include "expressions/statements.h"
#include "output/asm_writer.h"

namespace cgstmt {

using namespace support;

class StmtTest : public ::testing::Test {
protected:
    void SetUp() override { support::reset_all(); }
    void TearDown() override { support::reset_all(); }
};

}  // namespace cgstmt
