// Fixture of the assignment, call and condition generator tests: the
// shared vocabulary (test_support.h), a clean instruction list and
// temporaries, labels numbered from 100.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "codegen/expr_codegen.h"
#include "codegen/instructions.h"
#include "codegen/temporaries.h"
#include "driver/driver.h"
#include "driver/pools.h"
#include "output/asm_writer.h"
#include "test_support.h"

namespace cgassign {

using namespace support;

class CodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        support::reset_all();
        next_label = 100;
    }
    void TearDown() override { support::reset_all(); }

    // The instruction list as the writer prints it.
    static std::string code() { return support::code_text(); }

    static void expect_temps_free() {
        EXPECT_EQ(data_temp_count, 0);
        EXPECT_EQ(addr_temp_count, 0);
        EXPECT_EQ(data_temp_high, 2);
        EXPECT_EQ(addr_temp_high, 1);
    }
};

}  // namespace cgassign
