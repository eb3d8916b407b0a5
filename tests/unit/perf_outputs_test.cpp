// Outputs rewritten in place: whatever an earlier run left in X.s and X.lis
// never survives behind the new text, whether the run ends normally, ends
// early on an exhausted heap, or is stopped by a signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/driver.h"
#include "driver/output_files.h"
#include "test_support.h"

namespace {

void write_file(const std::string& name, const std::string& text) {
    FILE* file = fopen(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
}

std::string read_file(const std::string& name) {
    FILE* file = fopen(name.c_str(), "rb");
    if (!file) return "<missing>";
    std::string text = support::read_back(file);
    fclose(file);
    return text;
}

// A scratch directory, entered for the test and removed after it.
class PerfOutputs : public ::testing::Test {
protected:
    void SetUp() override {
        support::reset_all();
        ASSERT_NE(getcwd(home, sizeof home), nullptr);
        ASSERT_NE(mkdtemp(dir), nullptr);
        ASSERT_EQ(chdir(dir), 0);
    }
    void TearDown() override {
        support::reset_all();
        ASSERT_EQ(chdir(home), 0);
        std::string command = std::string("rm -rf ") + dir;
        EXPECT_EQ(system(command.c_str()), 0);
    }
    void compile(const char* source) {
        char program[] = "pass68";
        std::string name = source;
        char* argv[] = {program, name.data(), nullptr};
        support::console_of([&] { driver_main(2, argv); });
    }
    char home[4096];
    char dir[32] = "/tmp/perf-outputs-XXXXXX";
};

std::string long_source() {
    std::string text;
    for (int i = 0; i < 400; i++)
        text += "int g" + std::to_string(i) + ";\nf" + std::to_string(i) + "(a) { return a + g" +
                std::to_string(i) + "; }\n";
    return text;
}

// Runs `steps` in a child process: each run starts from the same state of
// the compiler (its label counter and data offset go on from file to file).
template <class F>
void in_child(F steps) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        steps();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(PerfOutputs, ShorterOutputsOverLongerOnesHoldOnlyTheNewText) {
    in_child([&] {
        write_file("x.c", long_source());
        compile("x.c");
        write_file("x.c", "int y;\n");
        compile("x.c");
    });
    // The same two compilations when the second one's outputs are new.
    ASSERT_EQ(mkdir("fresh", 0777), 0);
    ASSERT_EQ(chdir("fresh"), 0);
    in_child([&] {
        write_file("x.c", long_source());
        compile("x.c");
        rename("x.s", "long.s");
        rename("x.lis", "long.lis");
        write_file("x.c", "int y;\n");
        compile("x.c");
    });
    ASSERT_GT(read_file("long.s").size(), 10000u);
    std::string fresh_s = read_file("x.s"), fresh_lis = read_file("x.lis");
    ASSERT_EQ(chdir(".."), 0);
    EXPECT_EQ(read_file("x.s"), fresh_s);
    EXPECT_EQ(read_file("x.lis"), fresh_lis);
}

TEST_F(PerfOutputs, AListingThatCannotBeCreatedLeavesOnlyTheFirstAssemblyLine) {
    write_file("x.s", std::string(5000, 'Z'));
    ASSERT_EQ(mkdir("x.lis", 0777), 0);
    write_file("x.c", "int y;\n");
    compile("x.c");
    EXPECT_EQ(read_file("x.s"), "; $id x\n");
}

TEST_F(PerfOutputs, AnEarlyEndCutsTheOpenOutputsToWhatWasWritten) {
    write_file("out", std::string(5000, 'Z'));
    FILE* file = open_output("out");
    ASSERT_NE(file, nullptr);
    fputs("new text", file);  // still in the stream's buffer
    cut_open_outputs();
    EXPECT_EQ(read_file("out"), "new text");
    EXPECT_TRUE(close_output_file(file));
    EXPECT_EQ(read_file("out"), "new text");
}

TEST_F(PerfOutputs, ATerminatingSignalCutsTheOpenOutputs) {
    write_file("out", std::string(5000, 'Z'));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGTERM, SIG_DFL);
        install_output_signal_handlers();
        FILE* file = open_output("out");
        if (!file) _exit(3);
        fputs("written", file);
        fflush(file);
        fputs(" and lost in the buffer", file);
        raise(SIGTERM);
        _exit(4);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(read_file("out"), "written");
}

TEST_F(PerfOutputs, AnOutputThatIsADeviceIsWrittenAndClosed) {
    FILE* file = open_output("/dev/null");
    ASSERT_NE(file, nullptr);
    fputs("text", file);
    EXPECT_TRUE(close_output_file(file));
}

}  // namespace
