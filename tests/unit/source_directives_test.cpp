// Directives: define (texts, redefinition, names that are not
// identifiers), include (nesting, listing, missing files, the depth limit),
// other directives, directives that run on into later lines or meet the end
// of input, and macro expansion with its nesting limit.
#include "source_fixture.h"

#include <unistd.h>

namespace {

class Directives : public FrontTest {
protected:
    std::string saved_directory;
    std::string directory;

    void SetUp() override {
        FrontTest::SetUp();
        if (directory.empty()) {
            char cwd[4096];
            ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
            saved_directory = cwd;
            char name[] = "/tmp/front-directives-XXXXXX";
            ASSERT_NE(mkdtemp(name), nullptr);
            directory = name;
            ASSERT_EQ(chdir(name), 0);
        }
    }

    void TearDown() override {
        FrontTest::TearDown();
        if (!directory.empty()) {
            EXPECT_EQ(chdir(saved_directory.c_str()), 0);
            std::string command = "rm -rf " + directory;
            EXPECT_EQ(system(command.c_str()), 0);
            directory.clear();
        }
    }

    static void write_file(const std::string& name, const std::string& text) {
        FILE* file = fopen(name.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        fwrite(text.data(), 1, text.size(), file);
        fclose(file);
    }
};

struct DirectiveCase {
    const char* source;
    const char* tokens;
    std::vector<int> errors;  // in listing order
};

TEST_F(Directives, Definitions) {
    const DirectiveCase cases[] = {
        {"#define N 10\nx = N;\n", "0:x 19 2:10 35", {}},
        {"#  define N 10\nN\n", "2:10", {}},
        {"# /* c */ define /* d */ N 10\nN\n", "2:10", {}},
        // The character after the name is not part of the text.
        {"#define N(x) x+1\nN\n", "0:x 42 0:x 6 2:1", {}},
        {"#define E\nE x E\n", "0:x", {}},
        {"#define A 1 + B\n#define B 2\nA\n", "2:1 6 2:2", {}},
        // The first definition stays; a name that is a macro is replaced
        // after define too, so the second is error 28, a repeat error 5.
        {"#define N 10\n#define N 5\nN\n", "2:10", {28}},
        // Here the second line defines x (the text of M), with an empty text.
        {"#define M x\n#define M y\nM x y\n", "0:y", {}},
        {"#define int long\n", "", {28}},
        {"#define 5\n#define \"s\"\n", "", {28, 28}},
        {"#define X X\nX;\n", "0:X 35", {}},
        {"#define A B\n#define B A\nA B\n", "0:A 0:B", {}},
        {"#define S \"str\" ;\nS\n", "4:str 35", {}},
    };
    for (const DirectiveCase& c : cases) {
        SetUp();
        SCOPED_TRACE(c.source);
        EXPECT_EQ(tokens(c.source), c.tokens);
        EXPECT_EQ(listed_errors(), c.errors);
        TearDown();
    }
}

TEST_F(Directives, RepeatedDefinitionIsError5) {
    // Reached only when the name is no longer replaced: through a directive
    // whose name comes from the next line.
    EXPECT_EQ(tokens("#define Q 1\n#define\nQ 2\nQ\n"), "2:1");
    EXPECT_EQ(listed_errors(), std::vector<int>{28});
    SetUp();
    // A macro whose text is its own name: the name is no longer replaced
    // at the nesting limit, so the repeat is found in the table.
    EXPECT_EQ(tokens(std::string(21, '\n') + "#define R R\n#define R 1\nR\n"), "0:R");
}

TEST_F(Directives, OtherDirectivesAreReportedAndIgnored) {
    const char* source =
        "#ifdef X\nint a;\n#else\n#endif\n#if 0\n#undef X\n#line 5\n#pragma once\n#5\n#\n";
    EXPECT_EQ(tokens(source), "50 0:a 35");
    EXPECT_EQ(listed_errors(), (std::vector<int>{25, 25, 25, 25, 25, 25, 25, 25}));
    // The directive lines stand in the listing with their errors.
    EXPECT_EQ(listing().substr(0, 31), "     1\t#ifdef X\n *** error 25\n ");
}

TEST_F(Directives, DirectiveRunsOnIntoTheNextLine) {
    // The name of the directive is taken from the next line, which is then
    // finished as part of the directive: its tokens are lost.
    EXPECT_EQ(tokens("#\nint z;\nw\n"), "0:w");
    EXPECT_EQ(listing(), "     1\t#\n     2\tint z;\n *** error 25\n     3\tw\n");
    SetUp();
    EXPECT_EQ(tokens("#define\nN 4\nN\n"), "2:4");
}

TEST_F(Directives, DirectiveMeetsEndOfInput) {
    const DirectiveCase cases[] = {
        {"#define X", "", {}},  // an empty text, not the stale buffer
        {"x\n#define", "0:x", {}},
        {"#include", "", {}},
        {"#", "", {}},
    };
    for (const DirectiveCase& c : cases) {
        SetUp();
        SCOPED_TRACE(c.source);
        EXPECT_EQ(tokens(c.source), c.tokens);
        EXPECT_EQ(listed_errors(), c.errors);
        EXPECT_EQ(expansion_depth, 0);
        TearDown();
    }
    SetUp();
    tokens("#define X");
    Symbol* macro = find_in_list("X", &macro_symbols);
    ASSERT_NE(macro, nullptr);
    EXPECT_STREQ(macro->text, "");
}

TEST_F(Directives, MacroAtTheVeryEndOfInputIsStillReplaced) {
    EXPECT_EQ(tokens("#define SEMI ;\nx SEMI"), "0:x 35");
}

TEST_F(Directives, TextOfTheLastLineGetsANewline) {
    // Definitions on the last lines of two included files, without
    // newlines: the names must nest, not alternate for ever.
    write_file("a.h", "#define A B");
    write_file("b.h", "#define B A");
    EXPECT_EQ(tokens("#include \"a.h\"\n#include \"b.h\"\nA;\n"), "0:A 35");
    EXPECT_STREQ(find_in_list("A", &macro_symbols)->text, "B\n");
}

TEST_F(Directives, ExpansionNestsTwentyDeep) {
    std::string chain = "#define M0 7\n";
    for (int i = 1; i <= 20; i++)
        chain += "#define M" + std::to_string(i) + " M" + std::to_string(i - 1) + "\n";
    EXPECT_EQ(tokens(chain + "M19\n"), "2:7");
    SetUp();
    EXPECT_EQ(tokens(chain + "M20 M1\n"), "0:M0 2:7");
}

TEST_F(Directives, ExpansionOpenWhenTheDirectiveEndsIsClosed) {
    write_file("inc.h", "i\n");
    // The include's name comes from a text that goes on after it; reading
    // never returns into the directive line.
    EXPECT_EQ(tokens("#define NAME \"inc.h\" extra\n#include NAME\nnext\n"), "0:i 0:next");
    SetUp();
    EXPECT_EQ(tokens("#define D define\n#D Y 3\nY\n"), "2:3");
}

TEST_F(Directives, IncludedLinesAreNotListed) {
    write_file("outer.h", "o1\n@\n#include \"inner.h\"\no2\n");
    write_file("inner.h", "i1 '\n#define IN 5\n");
    EXPECT_EQ(tokens("m1\n#include \"outer.h\"\nm2 IN\nm3\n"), "0:m1 0:o1 0:i1 2:-1 0:o2 0:m2 2:5 0:m3");
    // The errors of both files (1 in outer.h, 0 in inner.h) are listed
    // under the next listed line of the main file.
    EXPECT_EQ(listing(),
              "     1\tm1\n     2\t#include \"outer.h\"\n     3\tm2 IN\n *** error 0\n"
              " *** error 1\n     4\tm3\n");
    EXPECT_EQ(include_depth, 0);
}

TEST_F(Directives, IncludeFailures) {
    const DirectiveCase cases[] = {
        {"#include \"no/such.h\"\nx\n", "0:x", {27}},
        {"#include <stdio.h>\nx\n", "0:x", {26}},
        {"#include x\n", "", {26}},
        {"#include \".\"\nx\n", "0:x", {27}},  // a directory is no source
    };
    for (const DirectiveCase& c : cases) {
        SetUp();
        SCOPED_TRACE(c.source);
        EXPECT_EQ(tokens(c.source), c.tokens);
        EXPECT_EQ(listed_errors(), c.errors);
        EXPECT_EQ(listing().substr(0, 7), "     1\t");
        TearDown();
    }
}

TEST_F(Directives, IncludeNestingIsLimitedToTenFiles) {
    // The main file includes f1, f1 includes f2, and so on: the main file
    // and f1 to f9 stand on the stack, ten entries, so f10's include of f11
    // is refused with error 27.
    for (int i = 1; i <= 12; i++)
        write_file("f" + std::to_string(i) + ".h",
                   "a" + std::to_string(i) + "\n#include \"f" + std::to_string(i + 1) + ".h\"\n");
    EXPECT_EQ(tokens("#include \"f1.h\"\nend\n"),
              "0:a1 0:a2 0:a3 0:a4 0:a5 0:a6 0:a7 0:a8 0:a9 0:a10 0:end");
    EXPECT_EQ(listed_errors(), std::vector<int>{27});
    SetUp();
    write_file("self.h", "s\n#include \"self.h\"\n");
    EXPECT_EQ(tokens("#include \"self.h\"\nend\n"), "0:s 0:s 0:s 0:s 0:s 0:s 0:s 0:s 0:s 0:s 0:end");
}

TEST_F(Directives, ManyDirectivesInARow) {
    // Neither a long run of definitions nor directives that each run on
    // into the next line may exhaust the host stack.
    std::string defines;
    for (int i = 0; i < 50000; i++) defines += "#define D" + std::to_string(i) + " " + std::to_string(i) + "\n";
    EXPECT_EQ(tokens(defines + "D49999\n"), "2:49999");
    SetUp();
    std::string open;
    for (int i = 0; i < 50000; i++) open += "#define\n";
    EXPECT_EQ(tokens(open + "x\n"), "");
    EXPECT_GT(error_count, 0);
}

TEST_F(Directives, DefinitionInABodyLastsAndGoesWithTheGlobalPool) {
    global_pool_active = 0;  // as inside a function body
    tokens("#define K 3\n");
    global_pool_active = 1;
    testing::internal::CaptureStdout();
    release_local_pool();
    ASSERT_NE(find_in_list("K", &macro_symbols), nullptr);
    EXPECT_STREQ(find_in_list("K", &macro_symbols)->text, "3\n");
    release_global_pool();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(tokens("K\n"), "0:K");
}

}  // namespace
