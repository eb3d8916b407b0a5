// The hand-made number formats of the staged text output give what printf
// gives, at every digit boundary, and the listing's line numbers counted
// up from the last one match "%6d\t" also where a number gains a digit or
// jumps (the line after an included file).
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "output/text_out.h"
#include "test_support.h"

namespace {

template <class F>
std::string staged(F write) {
    support::reset_all();
    FILE* file = tmpfile();
    text_begin(file);
    write();
    text_end();
    text_begin(nullptr);
    std::string text = support::read_back(file);
    fclose(file);
    return text;
}

std::string printed(const char* format, long long value) {
    char text[64];
    snprintf(text, sizeof text, format, value);
    return text;
}

const long long boundaries[] = {0,         1,          9,          10,        99,        100,
                                999,       1000,       9999,       10000,     99999,     100000,
                                999999,    1000000,    9999999,    10000000,  99999999,  100000000,
                                999999999, 1000000000, 2147483647, -1,        -9,        -10,
                                -99999,    -100000,    -2147483647, INT_MIN};

TEST(PerfText, DecimalsAsPrintfWritesThem) {
    for (long long v : boundaries) {
        int32_t value = static_cast<int32_t>(v);
        EXPECT_EQ(staged([&] { text_decimal(value); }), printed("%lld", v));
        EXPECT_EQ(staged([&] { text_decimal_padded(value, 6); }), printed("%6lld", v));
        uint32_t u = static_cast<uint32_t>(value);
        EXPECT_EQ(staged([&] { text_unsigned(u); }), printed("%llu", static_cast<long long>(u)));
    }
    EXPECT_EQ(staged([] { text_unsigned(UINT32_MAX); }), "4294967295");
    EXPECT_EQ(staged([] { text_long_unsigned(2147483648ull); }), "2147483648");
    EXPECT_EQ(staged([] { text_hex(0x2a, 6); }), "00002a");
    EXPECT_EQ(staged([] { text_hex(0xfffffffc, 6); }), "fffffffc");
}

TEST(PerfText, LineNumbersCountedUpOrFormattedAnew) {
    std::string expected, written;
    auto list = [&](int32_t number) {
        expected += printed("%6lld\t", number);
        written += staged([&] { text_line_number(number); });
    };
    for (int32_t n = 1; n <= 120; n++) list(n);          // 9 to 10, 99 to 100
    list(5);                                              // a jump back
    for (int32_t n = 999990; n <= 1000010; n++) list(n);  // six digits to seven
    list(1);
    list(1);                                              // the same number twice
    list(2);
    list(INT_MAX);
    list(-3);
    list(-2);
    list(0);
    list(1);
    EXPECT_EQ(written, expected);
}

}  // namespace
