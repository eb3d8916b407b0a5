// Diagnostics on the standard error stream: one line per error in the form
// compilers use, "FILE:LINE: error N: MEANING", and the warnings of the
// command line. The listing keeps the numeric codes; this is the only
// place that prints a located message.
#pragma once
#include <string>

// Codes 0 to 28 (3 is never raised).
constexpr int ERROR_CODE_COUNT = 29;

// The one-line meaning of an error code, as the README's table and the
// ERRORS section of pass68(1) give it; null for a code without one.
const char* error_meaning(int code);

// A place in the sources: `file` indexes the files of the current source
// (0 the main file), `line` counts from 1 in that file.
struct SourcePosition {
    int file;
    int line;
};

// Where the reader is: the file being read (an index as above) and its
// line, counted as the file has them (a line read in pieces is one).
extern SourcePosition reading_at;
// Where the current token ended, and where the token before it ended: a
// missing ';', ')', ']' or '}' belongs after the token before the gap.
extern SourcePosition token_position;
extern SourcePosition previous_token_position;

// Starts the file record for a new source: `name` as given on the command
// line, opened by that same path.
void begin_source_files(const char* name);
// Records an included file: `name` as written in its #include, `path` what
// it was opened by. Returns its index.
int add_source_file(const char* name, const std::string& path);
// The path a file was opened by (for the search beside it).
const std::string& source_file_path(int file);

// "FILE:LINE: error N: MEANING" for an error reported at `at`.
void print_error_line(SourcePosition at, int code);
// "FILE:LINE: error: TEXT" for an error without a code.
void print_located_error(SourcePosition at, const char* text);
// "pass68: warning: TEXT".
void print_warning(const char* text);
// Everything printed so far reaches the stream (end of each source file).
void flush_diagnostics();
