// Memory across files: everything a file takes from the heap (pool blocks,
// name indexes of tables and member lists, streams, pattern searches) is
// returned by the end of that file. Compiling the same files again must
// leave the heap exactly as the previous round left it; a leak that stays
// reachable (and so escapes LeakSanitizer) shows here as growth.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/driver.h"
#include "test_support.h"

// Under AddressSanitizer the heap is the sanitizer's: ask it directly.
#if defined(__SANITIZE_ADDRESS__)
#define HARD_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HARD_ASAN 1
#endif
#endif
#ifdef HARD_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define HEAP_IN_USE() __sanitizer_get_current_allocated_bytes()
#else
#define HEAP_IN_USE() mallinfo2().uordblks
#endif

namespace {

void write_file(const std::string& name, const std::string& text) {
    FILE* file = fopen(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
}

std::string numbered(const char* prefix, int n, const char* separator) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? separator : "") + std::string(prefix) + std::to_string(i);
    return out;
}

// A file that uses every kind of record: macros, an include, long tables
// (indexed), a structure with many members (its own index) at file level
// and inside a body, string literals, a switch, statics and errors.
std::string busy_source() {
    return "#define N 3\n#include \"part.h\"\n"
           "struct big { int " + numbered("m", 80, ", ") + "; } bg;\n"
           "int " + numbered("g", 80, ", ") + ";\n"
           "char *s = \"text\";\n"
           "f(a) int a; {\n"
           "    struct { char " + numbered("c", 80, ", ") + "; } local;\n"
           "    int " + numbered("v", 80, ", ") + ";\n"
           "    static int st = N;\n"
           "    switch (a) { case 1: return st; case 2: return local.c7; }\n"
           "    g(\"one\", \"two\");\n"
           "    return bg.m79 + v79 + nosuch;\n"
           "}\n"
           "int ) error ( ;\n";
}

TEST(HardMemory, RepeatedFilesLeaveTheHeapAsTheyFoundIt) {
    support::reset_all();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    char name[] = "/tmp/hard-memory-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    ASSERT_EQ(chdir(name), 0);
    write_file("part.h", "int from_part;\n#define M N\n");
    for (int i = 0; i < 4; ++i) write_file("m" + std::to_string(i) + ".c", busy_source());

    auto round = [] {
        char program[] = "pass68";
        char pattern[] = "m*.c";
        char missing[] = "absent.c";
        char* argv[] = {program, pattern, missing, nullptr};
        support::console_of([&] { driver_main(3, argv); });
    };
    // The measure sees the heap at all.
    size_t before = HEAP_IN_USE();
    void* volatile probe = malloc(4096);
    EXPECT_GE(HEAP_IN_USE(), before + 4096);
    free(probe);

    // Rounds until the containers reach their working sizes: two mostly,
    // a third after some orders of the tests before (what they left takes
    // a round more to settle). A leak never settles and fails below.
    size_t after_warm_up = 0;
    for (int r = 0; r < 6; r++) {
        round();
        size_t now = HEAP_IN_USE();
        if (r > 0 && now == after_warm_up) break;
        after_warm_up = now;
    }
    round();
    round();
    EXPECT_EQ(HEAP_IN_USE(), after_warm_up);

    ASSERT_EQ(chdir(cwd), 0);
    std::string command = std::string("rm -rf ") + name;
    EXPECT_EQ(system(command.c_str()), 0);
}

}  // namespace
