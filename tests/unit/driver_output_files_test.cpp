// Outputs written under a temporary name and moved over X.s and X.lis when
// complete: a run that is killed, stopped by a signal or fails to write
// leaves the previous outputs byte for byte (or none), a shorter output
// never keeps the tail of a longer one, and what a killed run left behind
// is removed by the next run of the same source.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// The names in the current directory that begin with a dot (temporaries).
std::vector<std::string> hidden_names() {
    std::vector<std::string> names;
    DIR* directory = opendir(".");
    while (const dirent* entry = readdir(directory)) {
        std::string name = entry->d_name;
        if (name[0] == '.' && name != "." && name != "..") names.push_back(name);
    }
    closedir(directory);
    return names;
}

// `count` functions with their globals, named after `prefix`: two lines each.
std::string long_source(int count, const std::string& prefix = "g") {
    std::string text;
    for (int i = 0; i < count; i++) {
        std::string n = std::to_string(i);
        text += "int " + prefix + n + ";\nf" + n + "(a) { return a + " + prefix + n + "; }\n";
    }
    return text;
}

struct RunResult {
    int status;  // the exit status, or 128 + the signal that ended the run
    std::string console;
    std::string errors;
};

// Scratch directory `dir` with the console captures; the compiles run in
// its subdirectory "work".
class Outputs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getcwd(home, sizeof home), nullptr);
        ASSERT_NE(mkdtemp(dir), nullptr);
        ASSERT_EQ(chdir(dir), 0);
        ASSERT_EQ(mkdir("work", 0777), 0);
        ASSERT_EQ(chdir("work"), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(home), 0);
        std::string command = std::string("rm -rf ") + dir;
        EXPECT_EQ(system(command.c_str()), 0);
    }

    // Starts the driver on `source` in a child process (each run starts
    // from the same state of the compiler: its label counter goes on from
    // file to file), after `prepare` ran in the child.
    template <class F>
    pid_t start(const char* source, F prepare) {
        fflush(stdout);
        fflush(stderr);
        pid_t child = fork();
        if (child == 0) {
            if (!freopen("../console.out", "w", stdout) || !freopen("../console.err", "w", stderr)) _exit(99);
            prepare();
            char program[] = "pass68";
            std::string name = source;
            char* argv[] = {program, name.data(), nullptr};
            int status = driver_main(2, argv);
            fflush(stdout);
            fflush(stderr);
            _exit(status);
        }
        return child;
    }

    RunResult finish(pid_t child) {
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return RunResult{code, read_file("../console.out"), read_file("../console.err")};
    }

    RunResult compile(const char* source) {
        return finish(start(source, [] {}));
    }
    template <class F>
    RunResult compile(const char* source, F prepare) {
        return finish(start(source, prepare));
    }

    char home[4096];
    char dir[32] = "/tmp/outputs-XXXXXX";
};

TEST_F(Outputs, ShorterOutputsOverLongerOnesHoldOnlyTheNewText) {
    write_file("x.c", long_source(400));
    compile("x.c");
    ASSERT_GT(read_file("x.s").size(), 10000u);
    write_file("x.c", "int y;\n");
    EXPECT_EQ(compile("x.c").status, 0);
    std::string shorter_s = read_file("x.s"), shorter_lis = read_file("x.lis");
    // The same compilation where no outputs were before, and once more
    // over its own outputs: the same files each time.
    ASSERT_EQ(mkdir("fresh", 0777), 0);
    ASSERT_EQ(chdir("fresh"), 0);
    write_file("x.c", "int y;\n");
    compile("x.c");
    EXPECT_EQ(read_file("x.s"), shorter_s);
    EXPECT_EQ(read_file("x.lis"), shorter_lis);
    compile("x.c");
    EXPECT_EQ(read_file("x.s"), shorter_s);
    EXPECT_EQ(read_file("x.lis"), shorter_lis);
    EXPECT_EQ(hidden_names(), std::vector<std::string>{});
    // A replaced file keeps its permissions.
    ASSERT_EQ(chmod("x.lis", 0604), 0);
    compile("x.c");
    struct stat status;
    ASSERT_EQ(stat("x.lis", &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
}

TEST_F(Outputs, AListingThatCannotBeCreatedLeavesOnlyTheFirstAssemblyLine) {
    write_file("x.s", std::string(5000, 'Z'));
    ASSERT_EQ(mkdir("x.lis", 0777), 0);
    write_file("x.c", "int y;\n");
    RunResult run = compile("x.c");
    EXPECT_EQ(run.console, " cant open x.lis\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(read_file("x.s"), "; $id x\n");
    EXPECT_EQ(hidden_names(), std::vector<std::string>{});
}

// A compile stopped in the middle of a large file, once the assembly
// temporary holds a good part of it: the outputs of the run before stay
// byte for byte (none when there were none). After SIGKILL the
// temporaries are left, and the next run of the source removes them;
// after a signal the compiler catches, nothing is left.
TEST_F(Outputs, AStoppedCompileLeavesThePreviousOutputs) {
    struct Case {
        int signal_number;
        bool previous;      // outputs of an earlier run are there
        size_t temporaries; // left behind by the stopped run
    } cases[] = {{SIGKILL, true, 2}, {SIGKILL, false, 2}, {SIGTERM, true, 0}, {SIGINT, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(strsignal(c.signal_number) + std::string(c.previous ? ", previous outputs" : ""));
        std::string previous_s = "<missing>", previous_lis = "<missing>";
        if (c.previous) {
            write_file("x.c", long_source(60000, "old"));
            ASSERT_EQ(compile("x.c").status, 0);
            previous_s = read_file("x.s");
            previous_lis = read_file("x.lis");
        }
        write_file("x.c", long_source(40000));
        pid_t child = start("x.c", [] {});
        std::string temporary = ".x.s." + std::to_string(child) + ".tmp";
        struct stat status;
        bool running = true;
        while (running && !(stat(temporary.c_str(), &status) == 0 && status.st_size >= 256 * 1024)) {
            running = waitpid(child, nullptr, WNOHANG) == 0;
            usleep(200);
        }
        ASSERT_TRUE(running) << "the compile ended before it could be stopped";
        kill(child, c.signal_number);
        EXPECT_EQ(finish(child).status, 128 + c.signal_number);
        EXPECT_TRUE(read_file("x.s") == previous_s);
        EXPECT_TRUE(read_file("x.lis") == previous_lis);
        EXPECT_EQ(hidden_names().size(), c.temporaries);
        // The next run: complete outputs, no temporary left.
        write_file("x.c", "int y;\n");
        EXPECT_EQ(compile("x.c").status, 0);
        EXPECT_EQ(read_file("x.s").substr(0, 8), "; $id x\n");
        EXPECT_EQ(hidden_names(), std::vector<std::string>{});
        unlink("x.s");
        unlink("x.lis");
    }
}

// A write that fails: the message names the file on stderr, the exit
// status is 1, and neither output replaces the previous one.
TEST_F(Outputs, AFailedWriteKeepsThePreviousOutputs) {
    struct Case {
        const char* full;    // made a link to the full device, or null
        bool limit_size;     // writes past 64 KB refused (to either file)
        const char* message;
    } cases[] = {
        {"x.s", false, "x.s: error: cannot write: No space left on device\n"},
        {"x.lis", false, "x.lis: error: cannot write: No space left on device\n"},
        {nullptr, true, "x.s: error: cannot write: File too large\nx.lis: error: cannot write: File too large\n"},
    };
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        write_file("x.c", long_source(4000, "old"));
        ASSERT_EQ(compile("x.c").status, 0);
        std::string previous_s = read_file("x.s"), previous_lis = read_file("x.lis");
        if (c.full) {
            ASSERT_EQ(unlink(c.full), 0);
            ASSERT_EQ(symlink("/dev/full", c.full), 0);
        }
        write_file("x.c", long_source(8000));
        RunResult run = compile("x.c", [&] {
            if (!c.limit_size) return;
            struct rlimit limit = {64 * 1024, 64 * 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, c.message);
        EXPECT_EQ(run.console.substr(0, 10), "Compiling ");
        // (The device reads as endless zeros: only the other file is read.)
        if (!c.full || strcmp(c.full, "x.s") != 0) {
            EXPECT_TRUE(read_file("x.s") == previous_s);
        }
        if (!c.full || strcmp(c.full, "x.lis") != 0) {
            EXPECT_TRUE(read_file("x.lis") == previous_lis);
        }
        EXPECT_EQ(hidden_names(), std::vector<std::string>{});
        unlink("x.s");
        unlink("x.lis");
    }
}

// An include of an output of this compilation is refused (error 27),
// whether it names the old file that the output replaces or the temporary
// the output is written to.
TEST_F(Outputs, AnIncludeOfAnOutputIsRefused) {
    write_file("x.c", "int y;\n");
    compile("x.c");
    for (const char* name : {"x.s", "x.lis", ".x.s.PID.tmp", ".x.lis.PID.tmp"}) {
        SCOPED_TRACE(name);
        compile("x.c", [&] {
            std::string included = name;
            size_t at = included.find("PID");
            if (at != std::string::npos) included.replace(at, 3, std::to_string(getpid()));
            write_file("x.c", "#include \"" + included + "\"\nint y;\n");
        });
        EXPECT_EQ(support::error_codes(read_file("x.lis")), std::vector<int>{27});
    }
}

// What a killed run left is removed when its process is gone and it was
// written for an output of this source; anything else stays.
TEST_F(Outputs, TemporariesOfEndedRunsAreRemoved) {
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    std::string dead = std::to_string(gone), alive = std::to_string(getpid());
    struct Case {
        std::string name;
        bool removed;
    } cases[] = {
        {".x.s." + dead + ".tmp", true},   {".x.lis." + dead + ".tmp", true},
        {".x.s." + alive + ".tmp", false}, {".y.s." + dead + ".tmp", false},
        {".x.s.tmp", false},               {".x.s." + dead + ".tmp.c", false},
    };
    for (const Case& c : cases) write_file(c.name, "left");
    write_file("x.c", "int y;\n");
    EXPECT_EQ(compile("x.c").status, 0);
    for (const Case& c : cases) EXPECT_EQ(read_file(c.name), c.removed ? "<missing>" : "left") << c.name;
}

TEST_F(Outputs, AnOutputThatCannotTakeItsPlaceIsRemoved) {
    write_file("out", "old");
    FILE* file = open_output("out");
    ASSERT_NE(file, nullptr);
    fputs("new", file);
    EXPECT_EQ(read_file("out"), "old");
    EXPECT_TRUE(close_output("out"));
    // Something else took the name meanwhile.
    ASSERT_EQ(unlink("out"), 0);
    ASSERT_EQ(mkdir("out", 0777), 0);
    write_file("out/inside", "");
    EXPECT_FALSE(place_output("out"));
    EXPECT_EQ(hidden_names(), std::vector<std::string>{});
}

TEST_F(Outputs, AnEarlyEndPlacesTheOutputsAsWritten) {
    write_file("out", std::string(5000, 'Z'));
    FILE* file = open_output("out");
    ASSERT_NE(file, nullptr);
    fputs("new text", file);  // still in the stream's buffer
    place_open_outputs();
    EXPECT_EQ(read_file("out"), "new text");
    EXPECT_EQ(hidden_names(), std::vector<std::string>{});
}

TEST_F(Outputs, AnOutputThatIsADeviceOrALinkIsWrittenWhereItLeads) {
    FILE* file = open_output("/dev/null");
    ASSERT_NE(file, nullptr);
    fputs("text", file);
    EXPECT_TRUE(close_output("/dev/null"));
    EXPECT_TRUE(place_output("/dev/null"));
    // A link to a file elsewhere: the file gets the text, the link stays.
    ASSERT_EQ(mkdir("elsewhere", 0777), 0);
    write_file("elsewhere/out", "old");
    ASSERT_EQ(symlink("elsewhere/out", "out"), 0);
    file = open_output("out");
    ASSERT_NE(file, nullptr);
    fputs("new", file);
    EXPECT_TRUE(close_output("out"));
    EXPECT_TRUE(place_output("out"));
    struct stat status;
    ASSERT_EQ(lstat("out", &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(read_file("elsewhere/out"), "new");
}

}  // namespace
