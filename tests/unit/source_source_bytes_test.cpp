// The reader takes its source in chunks of 64 KB: a line that runs across
// the end of a chunk, and a carriage return that ends one chunk before the
// newline that starts the next, are read as from one stream.
#include <gtest/gtest.h>

#include <string>

#include "source/reader.h"
#include "test_support.h"

namespace {

constexpr size_t CHUNK = 64 * 1024;

// Every character the reader hands out, to the end of input.
// No listing is open: the lines are not listed here.
std::string characters_of(const std::string& source) {
    support::reset_all();
    source_file = tmpfile();
    fwrite(source.data(), 1, source.size(), source_file);
    rewind(source_file);
    reset_reader();
    std::string text;
    while (next_char() != -1 || !input_exhausted()) text += static_cast<char>(current_char);
    support::reset_all();
    return text;
}

TEST(PerfReader, LinesAcrossTheEndOfAChunk) {
    std::string line = "int " + std::string(100, 'v') + ";\n";  // 106 characters
    std::string source;
    while (source.size() < 3 * CHUNK) source += line;
    EXPECT_EQ(characters_of(source), source);
}

TEST(PerfReader, ACarriageReturnEndingAChunkBeforeItsNewline) {
    // A 16-byte line, then a long line cut in pieces of 130 whose 504th
    // piece ends with the carriage return on the last byte of the chunk.
    std::string first = "int shortline1;\n";
    ASSERT_EQ(first.size(), 16u);
    std::string body = "/*" + std::string(130 * 504 - 3, 'k') + "\r";
    ASSERT_EQ(first.size() + body.size(), CHUNK);
    std::string rest = "\n*/ int after;\n";
    std::string expected = first + body.substr(0, body.size() - 1) + "\n" + rest.substr(1);
    EXPECT_EQ(characters_of(first + body + rest), expected);
    // Without the newline the carriage return stays.
    EXPECT_EQ(characters_of(first + body + "x" + rest.substr(1)), first + body + "x" + rest.substr(1));
}

}  // namespace
