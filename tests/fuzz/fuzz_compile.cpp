// libFuzzer target: runs the whole per-file sequence of the compiler on one
// input, in a scratch directory, exactly as `pass68 f.c` would.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "driver/driver.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char dir[] = "/tmp/pass68-fuzz-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
    // The console lines are not what is being tested.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* f = std::fopen("f.c", "wb");
    if (!f) std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    char program[] = "pass68";
    char source[] = "f.c";
    char* argv[] = {program, source, nullptr};
    driver_main(2, argv);
    return 0;
}
