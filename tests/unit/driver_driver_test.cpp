// Driver: the names of the three files and the module, what the console
// shows and the exit status for every kind of argument, and the files
// left behind when an output cannot be created.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "test_support.h"

namespace {

// The cut is made at the first dot, not the last, so "A.B.C" with ".lis" gives "A.lis". A name
// without a dot gets the extension appended, and ".c" has an empty stem, which leaves just ".s".
TEST(DriverNames, ReplaceExtension) {
    const char* cases[][3] = {
        {"x.c", ".s", "x.s"},     {"A.B.C", ".lis", "A.lis"}, {"PROG", ".s", "PROG.s"},
        {"FOO.C", "", "FOO"},     {".c", ".s", ".s"},          {"x.", ".lis", "x.lis"},
        {"averyveryverylongname_beyond_twenty.c", ".lis", "averyveryverylongname_beyond_twenty.lis"},
    };
    for (auto& c : cases) {
        // The extension is replaced in the string itself, so each case works on a copy of its
        // table entry.
        std::string name = c[0];
        replace_extension(name, c[1]);
        EXPECT_EQ(name, c[2]) << c[0];
    }
}

// Each test runs inside its own scratch directory, because the driver writes its outputs by bare
// name into the current directory.
class Driver : public ::testing::Test {
protected:
    std::string saved_directory;
    std::string directory;

    void SetUp() override {
        support::reset_all();
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        saved_directory = cwd;
        // mkdtemp overwrites the X's with the name it chose, so this has to be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/front-driver-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        directory = name;
        ASSERT_EQ(chdir(name), 0);
    }

    void TearDown() override {
        support::reset_all();
        // Leave the scratch directory before deleting it, so the process is not left in a
        // directory that no longer exists.
        EXPECT_EQ(chdir(saved_directory.c_str()), 0);
        std::string command = "rm -rf " + directory;
        EXPECT_EQ(system(command.c_str()), 0);
    }

    static void write_file(const std::string& name, const std::string& text) {
        FILE* file = fopen(name.c_str(), "w");
        ASSERT_NE(file, nullptr);
        fputs(text.c_str(), file);
        fclose(file);
    }

    // An absent file reads as "<missing>", which keeps it distinct from an empty one in the
    // comparisons.
    static std::string read_file(const std::string& name) {
        FILE* file = fopen(name.c_str(), "r");
        if (!file) return "<missing>";
        std::string text;
        int c;
        while ((c = getc(file)) != EOF) text += static_cast<char>(c);
        fclose(file);
        return text;
    }

    // Runs the driver on the arguments; returns the console text.
    static std::string run(std::vector<std::string> arguments, int* status) {
        // The pointers refer to the strings of the by-value parameter, which live until the call
        // has returned. The closing null is not counted in argc, hence the size less one.
        std::vector<char*> argv{const_cast<char*>("pass68")};
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        testing::internal::CaptureStdout();
        *status = driver_main(static_cast<int>(argv.size()) - 1, argv.data());
        return testing::internal::GetCapturedStdout();
    }

    // The zero bytes hold only for sources that take nothing from the global pool, such as a lone
    // comment or a stray "@".
    static std::string compiled(const std::string& module, int errors) {
        return "Compiling " + module + "\n\n -- " + std::to_string(errors) +
               " errors found. releasing 0 bytes global tables.\n";
    }
};

const char* const quiet = "/* nothing */\n";
// The line number is padded to six columns and followed by a tab; after the form feed come the
// headings of both tables, which are empty here.
const char* const quiet_listing =
    "     1\t/* nothing */\n\f\n *** global scope symbol table ***\n\n\n *** structures and unions ***\n\n";

// Arguments that begin with a dash are neither opened nor reported. A failure sticks in the exit
// status: with "nosuch.c" before "a.c", the second file still compiles cleanly but the run returns
// 1.
TEST_F(Driver, ConsoleAndExitStatusByArgument) {
    write_file("a.c", quiet);
    write_file("bad.c", "@\n");
    mkdir("sub", 0755);
    struct Case {
        std::vector<std::string> arguments;
        std::string console;
        int status;
    } cases[] = {
        {{}, "", 0},
        {{"-x", "-"}, "", 0},
        {{"a.c"}, compiled("a", 0), 0},
        {{"bad.c"}, compiled("bad", 1), 1},
        {{"nosuch.c"}, " cant open nosuch.c\n", 1},
        {{"*.zz", "no?such", "[q]"}, "", 0},  // patterns that match nothing: silent
        {{"sub"}, " cant open sub\n", 1},     // a directory is no source
        {{"-q", "nosuch.c", "a.c"}, " cant open nosuch.c\n" + compiled("a", 0), 1},
        {{"a.c", "bad.c", "a.c"}, compiled("a", 0) + compiled("bad", 1) + compiled("a", 0), 1},
    };
    for (Case& c : cases) {
        int status = -1;
        std::string console = run(c.arguments, &status);
        std::string label = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(console, c.console) << label;
        EXPECT_EQ(status, c.status) << label;
    }
}

// The matches of a pattern are compiled in sorted order: b.c is written first, yet a comes first
// on the console. "x.y.c" becomes module x, by the same cut at the first dot.
TEST_F(Driver, OutputsGoToTheCurrentDirectoryByBareName) {
    mkdir("sub", 0755);
    mkdir("sub/d.c", 0755);  // a directory that matches: skipped
    write_file("sub/b.c", quiet);
    write_file("sub/a.c", quiet);
    write_file("sub/x.y.c", quiet);
    write_file("PROG", quiet);
    int status = -1;
    std::string console = run({"sub/*.c", "PROG"}, &status);
    EXPECT_EQ(console, compiled("a", 0) + compiled("b", 0) + compiled("x", 0) + compiled("PROG", 0));
    EXPECT_EQ(status, 0);
    for (const char* module : {"a", "b", "x", "PROG"}) {
        EXPECT_EQ(read_file(std::string(module) + ".s"), "; $id " + std::string(module) + "\n\tEND\n");
        EXPECT_EQ(read_file(std::string(module) + ".lis"), quiet_listing);
    }
    EXPECT_EQ(read_file("sub/a.s"), "<missing>");
    // The module name is still that of the last file compiled once the driver has returned.
    EXPECT_EQ(module_name, "PROG");
}

// Each of the three sources fails at a different point, and the run goes on to the next argument
// each time. The assembly file is opened before the listing, so y leaves a first line in y.s,
// while z fails earlier and never gets a listing.
TEST_F(Driver, OutputsThatCannotBeCreated) {
    // A source named like its own assembly file would be destroyed.
    write_file("x.s", "int keep;\n");
    // The listing cannot be created: the assembly file stays with its
    // first line.
    write_file("y.c", quiet);
    // A directory that already holds the output's name makes creating the file fail.
    mkdir("y.lis", 0755);
    write_file("z.c", quiet);
    mkdir("z.s", 0755);
    int status = -1;
    std::string console = run({"x.s", "y.c", "z.c"}, &status);
    EXPECT_EQ(console, " cant create x.s\n cant open y.lis\n cant create z.s\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(read_file("x.s"), "int keep;\n");
    EXPECT_EQ(read_file("y.s"), "; $id y\n");
    EXPECT_EQ(read_file("z.lis"), "<missing>");
}

// The failure of p1.c drops only the other matches of the same pattern. The separate argument
// "p2.c" is still compiled, so its message appears exactly once; it would appear twice if the
// pattern had gone on.
TEST_F(Driver, RemainingMatchesAreSkippedAfterAFailure) {
    write_file("p1.c", quiet);
    write_file("p2.c", quiet);
    mkdir("p1.lis", 0755);
    int status = -1;
    std::string console = run({"p*.c", "p2.c"}, &status);
    EXPECT_EQ(console, " cant open p1.lis\n" + compiled("p2", 0));
    EXPECT_EQ(status, 1);
}

}  // namespace
