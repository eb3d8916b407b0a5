// Fixture of the declaration tests: a source text in a temporary file, the
// listing and assembly in memory, fresh tables and writer state.
#pragma once
#include "test_support.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "declarations/declarations.h"
#include "declarations/symbol_listing.h"
#include "declarations/symbols.h"
#include "driver/driver.h"
#include "driver/pools.h"
#include "output/asm_writer.h"
#include "source/reader.h"
#include "source/tokenizer.h"

using support::read_back;

class DeclTest : public ::testing::Test {
protected:
    // Both are also called by the table tests between cases.
    void SetUp() override { support::reset_with_outputs(); }
    void TearDown() override { support::reset_all(); }

    // Makes `text` the source and reads its first token, as the driver does.
    void open_source(const std::string& text) { support::open_source_text(text); }

    // The type specifier and one declarator of `text`, as a cast reads them.
    Type* declarator(const std::string& text) {
        open_source(text);
        parse_type_specifier(nullptr);
        decl_name = nullptr;
        parse_declarator();
        return decl_type;
    }

    static std::string read_back(FILE* file) { return support::read_back(file); }

    static std::string type_text(const Type* type) {
        FILE* saved = listing_file;
        listing_file = tmpfile();
        list_type(type);
        std::string text = read_back(listing_file);
        fclose(listing_file);
        listing_file = saved;
        return text;
    }

    // Reads the rest of the source, so every line is listed, and returns
    // the error codes of the listing in listing order. A long source line is
    // listed in pieces without newlines, so an error line may follow a
    // piece on the same line of the file.
    std::vector<int> listed_errors() { return support::listed_errors(); }

    static Symbol* global(const char* name) { return find_in_list(name, &global_symbols); }
    static Symbol* local(const char* name) { return find_in_list(name, &local_symbols); }
};
