// Fixture of the front-end tests: a source text in a temporary file, the
// listing in memory, empty tables; helpers that run the tokenizer over the
// whole text and describe what it delivered.
#pragma once
#include "test_support.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "declarations/symbols.h"
#include "driver/driver.h"
#include "driver/pools.h"
#include "source/directives.h"
#include "source/reader.h"
#include "source/tokenizer.h"

// SetUp and TearDown may be called again inside a test, to run a table of
// cases each on fresh state.
class FrontTest : public ::testing::Test {
protected:
    void SetUp() override { support::reset_with_outputs(); }
    // Also closes what an interrupted include left open.
    void TearDown() override { support::reset_all(); }

    // Makes `text` (any bytes) the source and reads its first character and
    // token, as the driver does.
    void open_source(const std::string& text) { support::open_source_text(text); }

    // One token as text: identifiers "0:name", numbers "2:value", strings
    // "4:text", every other kind its number.
    static std::string describe_token() {
        switch (current_token) {
        case TK_IDENTIFIER: return "0:" + std::string(token_identifier);
        case TK_NUMBER: return "2:" + std::to_string(token_int_value);
        case TK_STRING: return "4:" + std::string(token_string);
        default: return std::to_string(current_token);
        }
    }

    // Every token of the source up to end of input, separated by blanks.
    std::string tokens(const std::string& text) {
        open_source(text);
        std::string out;
        for (int guard = 0; current_token != TK_EOF && guard < 100000; guard++) {
            if (!out.empty()) out += ' ';
            out += describe_token();
            next_token();
        }
        return out;
    }

    std::string listing() { return support::read_back(listing_file); }

    // The error codes of the listing, in listing order (within one line the
    // latest reported comes first).
    std::vector<int> listed_errors() { return support::error_codes(listing()); }
};
