// What a user meets at the command line: the error meanings as the README
// and the manual page give them, the error lines on standard error, the
// options, the include search, the label prefixes and register-like names.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "output/symbol_names.h"
#include "source/diagnostics.h"

namespace {

// Runs the compiler's driver inside the test process and compares its status, console output and
// written files with fixed expectations; error meanings, label prefixes and register names are
// checked by direct calls. The two table readers turn README.md and docs/pass68.1 into pairs of
// code and meaning, which one test compares with error_meaning. The command-line tests share a
// fixture that enters a fresh temporary directory, so relative source names and outputs such as
// a.s and m.lis stay there. In it write_file lays out the sources, run calls driver_main with both
// streams captured, and file_text reads the results back.
std::string file_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    // A file that cannot be opened gives an empty string, so it shows up in the callers as missing
    // rows or a failed comparison.
    text << in.rdbuf();
    return text.str();
}

// The README's error table: | code | meaning | `example` |
std::vector<std::pair<int, std::string>> readme_meanings() {
    std::vector<std::pair<int, std::string>> rows;
    std::istringstream lines(file_text(std::string(PASS68_SOURCE_DIR) + "/README.md"));
    // Only rows with a number in the first cell and one backticked example in the last match,
    // which leaves out the heading and the rule below it. The meaning may itself contain
    // backticks.
    std::regex row(R"(^\| (\d+) \| (.*) \| `[^`]*` \|$)");
    std::smatch m;
    // The match holds iterators into line, so both cells are copied out before the next getline
    // overwrites it.
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, m, row)) rows.emplace_back(std::stoi(m[1]), m[2]);
    return rows;
}

// The ERRORS section of pass68(1): ".TP", ".B code", the meaning, with
// \fB...\fP standing for the README's backticks.
std::vector<std::pair<int, std::string>> manual_meanings() {
    std::vector<std::pair<int, std::string>> rows;
    std::istringstream lines(file_text(std::string(PASS68_SOURCE_DIR) + "/docs/pass68.1"));
    bool in_errors = false;
    std::string line;
    while (std::getline(lines, line)) {
        // Every section heading sets the flag again, so bold numbers after the ERRORS section are
        // not taken for codes.
        if (line.rfind(".SH", 0) == 0) in_errors = line == ".SH ERRORS";
        // For a line that is just ".B " the index 3 reaches the string's terminating null, which
        // is no digit.
        if (!in_errors || line.rfind(".B ", 0) != 0 || !isdigit(static_cast<unsigned char>(line[3]))) continue;
        int code = std::stoi(line.substr(3));
        std::string meaning;
        // The meaning is the single line after the code; reading it here also keeps the outer loop
        // from examining it.
        std::getline(lines, meaning);
        // Both font switches become a backtick, so \fBcase\fP compares equal to `case` in the
        // compiler's text.
        meaning = std::regex_replace(meaning, std::regex(R"(\\f[BP])"), "`");
        meaning = std::regex_replace(meaning, std::regex(R"(\\-)"), "-");
        rows.emplace_back(code, meaning);
    }
    return rows;
}

TEST(ErrorMeanings, TheReadmeAndTheManualPageSayWhatTheCompilerPrints) {
    for (const auto& rows : {readme_meanings(), manual_meanings()}) {
        std::vector<int> codes;
        for (auto& [code, meaning] : rows) {
            codes.push_back(code);
            // This has to stop the test on null, because the next line compares a std::string with
            // the pointer.
            ASSERT_NE(error_meaning(code), nullptr) << code;
            EXPECT_EQ(meaning, error_meaning(code)) << "error " << code;
        }
        std::vector<int> raised;
        for (int code = 0; code < ERROR_CODE_COUNT; code++)
            if (error_meaning(code)) raised.push_back(code);
        // The expected list counts upward, so each document must give every code that has a
        // meaning exactly once and in ascending order.
        EXPECT_EQ(codes, raised);
    }
    EXPECT_EQ(error_meaning(ERROR_CODE_COUNT), nullptr);
}

TEST(LabelPrefix, EveryModuleNameGivesAnIdentifier) {
    // Bytes that cannot stand in an identifier are replaced one for one, so a two-byte UTF-8
    // letter becomes two underscores. A leading digit is kept and gets an underscore before it:
    // 2nd becomes _2nd.
    const char* cases[][2] = {
        {"prog", "prog"},     {"my-prog", "my_prog"}, {"2nd", "_2nd"},      {"sp ace", "sp_ace"},
        {"_x9", "_x9"},       {"a$b", "a_b"},         {"9", "_9"},          {"", ""},
        {"\xc3\xa9t\xc3\xa9", "__t__"},
    };
    for (auto& c : cases) EXPECT_EQ(module_label_prefix(c[0]), c[1]) << c[0];
}

TEST(RegisterNames, SpelledLikeARegisterInAnyCase) {
    for (const char* name : {"d0", "d7", "a0", "a7", "sp", "SP", "Fp", "pc", "sr", "ccr", "usp", "ssp", "vbr",
                             "sfc", "dfc", "D3", "A5"})
        EXPECT_TRUE(names_a_register(name, strlen(name))) << name;
    // Near misses: the whole name must match, so neither a register name with something after it
    // (spx, usp1) nor a number past 7 (d8) counts.
    for (const char* name : {"d8", "a", "d", "d00", "cc", "spx", "pcr", "x", "", "dd0", "a_", "usp1", "sp_"})
        EXPECT_FALSE(names_a_register(name, strlen(name))) << name;
}

class CommandLine : public ::testing::Test {
protected:
    std::string saved_directory;
    std::string directory;

    void SetUp() override {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        saved_directory = cwd;
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // string literal.
        char name[] = "/tmp/usab-driver-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        directory = name;
        ASSERT_EQ(chdir(name), 0);
    }

    // The working directory belongs to the whole process, so it is restored before the temporary
    // one is deleted; otherwise the next SetUp would start in a directory that no longer exists.
    void TearDown() override {
        EXPECT_EQ(chdir(saved_directory.c_str()), 0);
        std::string command = "rm -rf " + directory;
        EXPECT_EQ(system(command.c_str()), 0);
    }

    static void write_file(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before a following run reads it.
        std::ofstream(name) << text;
    }

    struct Run {
        std::string out;
        std::string err;
        int status;
    };

    // Calls the driver as main would be called. The arguments are taken by value because argv
    // points into these strings, which must stay alive and writable during the call.
    static Run run(std::vector<std::string> arguments) {
        std::vector<char*> argv{const_cast<char*>("pass68")};
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        Run result;
        // The closing null is not counted: one argument makes argv three entries long and argc 2.
        result.status = driver_main(static_cast<int>(argv.size()) - 1, argv.data());
        fflush(stderr);
        result.err = testing::internal::GetCapturedStderr();
        result.out = testing::internal::GetCapturedStdout();
        return result;
    }
};

TEST_F(CommandLine, HelpAndVersionAnswerAndCompileNothing) {
    write_file("a.c", "int a;\n");
    Run help = run({"a.c", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: pass68 ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("-Idir"), std::string::npos);
    EXPECT_NE(help.out.find("pass68(1)"), std::string::npos);
    EXPECT_EQ(help.err, "");
    Run version = run({"--version", "a.c"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "pass68 1.0\n");
    EXPECT_FALSE(std::ifstream("a.s").good());
}

TEST_F(CommandLine, OtherOptionsWarnAndChangeNothing) {
    write_file("a.c", "int a;\n");
    // The output mode carries over from one file to the next: the first
    // run leaves it as every later one does.
    run({"a.c"});
    Run plain = run({"a.c"});
    std::string assembly = file_text("a.s");
    // The three ignored arguments surround the source name, which shows that parsing goes on after
    // each of them and a.c is still compiled.
    Run warned = run({"-x", "a.c", "-", "-I"});
    EXPECT_EQ(warned.out, plain.out);
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(file_text("a.s"), assembly);
    EXPECT_EQ(warned.err,
              "pass68: warning: unknown option -x ignored (see pass68 --help)\n"
              "pass68: warning: unknown option - ignored (see pass68 --help)\n"
              "pass68: warning: option -I needs its directory attached (-Idir); ignored\n");
    Run nothing = run({});
    EXPECT_EQ(nothing.out + nothing.err, "");
    EXPECT_EQ(nothing.status, 0);
}

TEST_F(CommandLine, ErrorLinesNameTheFileAndLineOfEachError) {
    mkdir("src", 0755);
    write_file("src/m.c", "#include \"h.h\"\nint a\nint b;\nf() { return 1 +; }\nint c @;\nint d");
    write_file("src/h.h", "int h1;\n\nint h2 = nothing;\n");
    Run r = run({"src/m.c"});
    EXPECT_EQ(r.status, 1);
    std::string six = ": error 6: " + std::string(error_meaning(6)) + "\n";
    EXPECT_EQ(r.err, "h.h:3: error 4: " + std::string(error_meaning(4)) + "\n" + "src/m.c:2" + six +
                         "src/m.c:4: error 7: " + error_meaning(7) + "\n" + "src/m.c:5: error 1: " +
                         error_meaning(1) + "\n" + "src/m.c:6" + six + "src/m.c:6" + six);
    // The listing and the console are what they always were.
    EXPECT_NE(r.out.find(" -- 6 errors found."), std::string::npos);
    // A line longer than a piece of 130 characters is listed as two
    // numbered lines, but it is one line of the file.
    write_file("long.c", "int a; /*" + std::string(200, '-') + "*/\nint b @;\n");
    r = run({"long.c"});
    EXPECT_EQ(r.err, "long.c:2: error 1: " + std::string(error_meaning(1)) + "\n");
    EXPECT_NE(file_text("long.lis").find("     3\tint b @;\n *** error 1\n"), std::string::npos);
}

// The include search: the current directory, beside the including file,
// then the -I directories in order. Each candidate h.h declares a global
// named after its place, which the listing's global table shows.
TEST_F(CommandLine, IncludesAreSearchedInOrder) {
    // Each case drops the place that won the case before, so the next one in the search order has
    // to win.
    struct Case {
        std::vector<std::string> places;  // where an h.h stands
        std::string found;                // the global that gets declared
    } cases[] = {
        {{"cwd", "beside", "one", "two"}, "cwd"},
        {{"beside", "one", "two"}, "beside"},
        {{"one", "two"}, "one"},
        {{"two"}, "two"},
        {{}, ""},
    };
    for (Case& c : cases) {
        // Headers left by the previous case would be found first and hide the place under test.
        ASSERT_EQ(system("rm -rf sub one two h.h"), 0);
        mkdir("sub", 0755);
        mkdir("one", 0755);
        mkdir("two", 0755);
        write_file("sub/m.c", "#include \"h.h\"\n");
        for (std::string& place : c.places) {
            std::string dir = place == "cwd" ? "." : place == "beside" ? "sub" : place;
            write_file(dir + "/h.h", "int " + place + ";\n");
        }
        // One -I stands after the source name and ends in a slash; both forms must work, and the
        // order of the options decides between one and two.
        Run r = run({"-Ione", "sub/m.c", "-Itwo/"});
        std::string listing = file_text("m.lis");
        if (c.found.empty()) {
            EXPECT_EQ(r.err, "sub/m.c:1: error 27: " + std::string(error_meaning(27)) + "\n");
        } else {
            EXPECT_EQ(r.err, "") << c.found;
            // The newline and the space around the name make it match a whole name at the start of
            // a line, not part of another word.
            EXPECT_NE(listing.find("\n" + c.found + " "), std::string::npos) << c.found << listing;
        }
    }
    // Beside an included file: one/h.h includes "deep.h", which only one/ holds.
    ASSERT_EQ(system("rm -rf sub/h.h h.h"), 0);
    // The sub/m.c written by the last case is still there and reaches deep.h through this header.
    write_file("one/h.h", "#include \"deep.h\"\n");
    write_file("one/deep.h", "int deep;\n");
    Run r = run({"-Ione", "sub/m.c"});
    EXPECT_EQ(r.err, "");
    EXPECT_NE(file_text("m.lis").find("\ndeep "), std::string::npos);
}

}  // namespace
