// The credit for macro text: two macros that each name the other twice
// would expand to 2^20 names within the nesting limit. A source file starts
// with a reserve of 65536 characters of macro text, every piece read earns
// 32 characters per character (up to the reserve), every text opened costs
// its length and one; once the credit is spent, names are plain identifiers.
#include "source_fixture.h"

namespace {

class ExpansionBudget : public FrontTest {};

// Identifier tokens and numbers met on each line, up to end of input.
struct Counts {
    int identifiers = 0;
    std::vector<int32_t> numbers;
};

Counts count_tokens() {
    Counts counts;
    for (int guard = 0; current_token != TK_EOF && guard < 10000000; guard++) {
        if (current_token == TK_IDENTIFIER) counts.identifiers++;
        if (current_token == TK_NUMBER) counts.numbers.push_back(token_int_value);
        next_token();
    }
    return counts;
}

TEST_F(ExpansionBudget, MutualMacrosStopWhenTheCreditIsSpentAndLinesEarnMore) {
    // Each text "B B\n" or "A A\n" costs 5, so on the first line using A
    // expansion k is allowed while 65536 - 5(k-1) > 0: 13108 expansions.
    // Every text is read to its end and holds two names, so 1 + 2 * 13108
    // names are read, of which 13108 were expanded: 13109 identifiers, and
    // the credit is -4. Each later line of two characters earns 64: the
    // credit is 60, 12 expansions, 13 identifiers; and so on.
    const struct {
        const char* lines;
        int identifiers;
        std::vector<int32_t> numbers;
    } cases[] = {
        {"A\n", 13109, {}},
        {"A\nA\n", 13109 + 13, {}},
        // "N N\n" earns 128: credit 124, and each N costs 3 ("7\n").
        {"A\nN N\n", 13109, {7, 7}},
        // A fresh file starts with the whole reserve again (the case before
        // left the credit at 118).
        {"A\n", 13109, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        open_source(std::string("#define A B B\n#define B A A\n#define N 7\n") + c.lines);
        Counts counts = count_tokens();
        EXPECT_EQ(counts.identifiers, c.identifiers);
        EXPECT_EQ(counts.numbers, c.numbers);
        TearDown();
        SetUp();
    }
}

TEST_F(ExpansionBudget, OrdinaryLinesAreUntouched) {
    // 40 uses of a chain twenty deep, 13 to a line: about 1300 characters
    // of macro text per line, less than the 1664 that a line of 52 earns.
    std::string text;
    for (int i = 1; i <= 19; i++) text += "#define M" + std::to_string(i) + " M" + std::to_string(i - 1) + "\n";
    text += "#define M0 3\n";
    for (int line = 0; line < 3; line++) text += "M19 M19 M19 M19 M19 M19 M19 M19 M19 M19 M19 M19 M19\n";
    open_source(text + "M19\n");
    Counts counts = count_tokens();
    EXPECT_EQ(counts.identifiers, 0);
    EXPECT_EQ(counts.numbers, std::vector<int32_t>(40, 3));
}

}  // namespace

namespace {

// Included files are budgeted per source file: 256 are opened, the next
// include is error 27 like one nested too deeply, and a new source file
// starts with the whole budget again.
class IncludeBudget : public FrontTest {
protected:
    std::string saved_directory;
    std::string directory;

    void SetUp() override {
        FrontTest::SetUp();
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        saved_directory = cwd;
        char name[] = "/tmp/hard-include-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        directory = name;
        ASSERT_EQ(chdir(name), 0);
        FILE* header = fopen("one.h", "w");
        ASSERT_NE(header, nullptr);
        fputs("n\n", header);
        fclose(header);
    }

    void TearDown() override {
        FrontTest::TearDown();
        EXPECT_EQ(chdir(saved_directory.c_str()), 0);
        EXPECT_EQ(system(("rm -rf " + directory).c_str()), 0);
    }
};

TEST_F(IncludeBudget, TwoHundredFiftySixFilesThenError27AndAFreshBudgetPerFile) {
    std::string text;
    for (int i = 0; i < 258; i++) text += "#include \"one.h\"\n";
    for (int file = 0; file < 2; file++) {
        SCOPED_TRACE(file);
        open_source(text + "m\n");
        Counts counts = count_tokens();
        EXPECT_EQ(counts.identifiers, 256 + 1);  // the header's n each time, and m
        EXPECT_EQ(error_count, 2);  // error 27 for the last two includes
    }
}

}  // namespace

namespace {

// A file read again earns no credit: repeated inclusion cannot multiply the
// macro text that a source may open.
TEST_F(IncludeBudget, AFileReadAgainEarnsNoCredit) {
    FILE* header = fopen("r.h", "w");
    ASSERT_NE(header, nullptr);
    fputs("A\n", header);
    fclose(header);
    // After the line "A" the credit is -4 (see ExpansionBudget). Each
    // include line (15 characters) earns 480: 476. The first reading of
    // r.h earns 64 for its line: 540, so 108 expansions (540) and 109
    // identifiers; credit 0. The second include line: 480, and r.h read
    // again earns nothing: 96 expansions (480), 97 identifiers (were it to
    // earn, 109 expansions and 110).
    open_source("#define A B B\n#define B A A\nA\n#include \"r.h\"\n#include \"r.h\"\n");
    Counts counts = count_tokens();
    EXPECT_EQ(counts.identifiers, 13109 + 109 + 97);
}

}  // namespace
