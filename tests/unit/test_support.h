// Helpers shared by the unit tests: a source text fed to the reader as the
// driver feeds a file, and the text written to a stream or the console.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/compiler_state.h"
#include "driver/driver.h"
#include "source/reader.h"
#include "source/tokenizer.h"

namespace support {

// The start and the end of every case: the whole compiler state as at
// program start (the files of an earlier case closed), the module named
// `module`.
inline void reset_all(const char* module = "t") {
    reset_compiler_state(RESET_EVERYTHING);
    module_name = module;
}

// reset_all, with the listing and the assembly file in temporary files.
inline void reset_with_outputs(const char* module = "t") {
    reset_all(module);
    listing_file = tmpfile();
    assembly_file = tmpfile();
}

// Everything written to `f` so far.
inline std::string read_back(FILE* f) {
    fflush(f);
    rewind(f);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    return text;
}

// Makes `text` the source and reads its first character and token.
inline void open_source_text(const std::string& text) {
    if (source_file) fclose(source_file);
    source_file = tmpfile();
    fwrite(text.data(), 1, text.size(), source_file);
    rewind(source_file);
    reset_reader();
    next_char();
    next_token();
}

// What `fn` writes to standard output.
template <class F>
std::string console_of(F fn) {
    fflush(stdout);
    FILE* capture = tmpfile();
    int saved_fd = dup(1);
    dup2(fileno(capture), 1);
    fn();
    fflush(stdout);
    dup2(saved_fd, 1);
    close(saved_fd);
    std::string text = read_back(capture);
    fclose(capture);
    return text;
}

// The error codes of a listing, in listing order.
inline std::vector<int> error_codes(const std::string& listing) {
    std::vector<int> codes;
    const std::string mark = " *** error ";
    for (size_t at = listing.find(mark); at != std::string::npos; at = listing.find(mark, at + 1))
        codes.push_back(atoi(listing.c_str() + at + mark.size()));
    return codes;
}

// Reads the rest of the source, so that every line is listed, and returns
// the error codes of the listing.
inline std::vector<int> listed_errors() {
    while (current_token != TK_EOF) next_token();
    return error_codes(read_back(listing_file));
}

}  // namespace support
