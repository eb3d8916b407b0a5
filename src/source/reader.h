// Source reader: hands out one character at a time, lists every line of the
// main file with the errors reported on it, and keeps the include and macro
// expansion stacks. Also the error log.
#pragma once
#include <cstdio>

#include "source/diagnostics.h"

constexpr int LINE_PIECE = 130;      // a line arrives in pieces of this many characters
constexpr int INCLUDE_LIMIT = 10;    // nesting of included files
// Included files opened for one source file. A file that includes itself
// twice would otherwise be read 2^10 times within the nesting limit (and
// k^10 times for k includes); past the budget an include is refused.
constexpr int INCLUDE_BUDGET = 256;
constexpr int EXPANSION_LIMIT = 20;  // nesting of macro expansions
// Macro text is budgeted by the source that names it: each source file
// starts with a reserve of EXPANSION_RESERVE characters of macro text, every
// piece read earns EXPANSION_CREDIT_PER_CHARACTER characters for each of its
// characters (up to the reserve again), and every text opened costs its
// length and one. Two macros that each name the other twice would expand to
// 2^20 names within the nesting limit; once the credit is spent, names are
// read as plain identifiers, so the work stays linear in the source's size.
constexpr long EXPANSION_RESERVE = 1L << 16;
constexpr long EXPANSION_CREDIT_PER_CHARACTER = 32;

extern char line_buffer[LINE_PIECE + 2];
extern const char* line_position;
extern int current_char;      // signed 8-bit character widened; -1 also at end of input
extern bool end_of_input;     // true once the main file is exhausted (-1 is then final)
extern int line_number;
extern int error_count;
extern int include_depth;
// Set by the include directive when it has opened a file, whose lines are
// then counted from 1 once the directive line is listed.
extern bool included_file_opened;
extern int expansion_depth;

// True once the main file is exhausted and no macro text is being read:
// the tokenizer's end of input. (current_char is -1 then, but -1 is also
// the byte 255, which is an ordinary character.)
inline bool input_exhausted() { return end_of_input && expansion_depth == 0; }

void reset_reader();
// The slow road of next_char: the end of a line, of a macro text, of the
// input.
int next_char_refill();
// Advances; returns the new current_char. Inline: the tokenizer calls it
// for every character, and most characters are just the next one of the
// line.
inline int next_char() {
    char c = *line_position;
    if (c != 0 && !end_of_input) {
        line_position++;
        return current_char = static_cast<signed char>(c);
    }
    return next_char_refill();
}
// Lists the line being left (when list_previous) and reads the next one.
// Returns 0 when a line is ready, 1 at end of input.
int read_source_line(bool list_previous);
void begin_expansion(const char* text);
// False once the credit for macro text is spent.
bool expansion_budget_left();
// Closes every open macro expansion (used when a directive line ends).
void close_expansions();
// Pushes the current file on the include stack; false when it is full or
// the source file has used up its INCLUDE_BUDGET.
bool push_include();
// Undoes push_include after the file could not be opened.
void pop_include();
// Records `code` against the line being read (the listing) and prints its
// diagnostic line, located where the reader is.
void report_error(int code);
// The same for a token missing after the previous token (a ';', ')', ']'
// or '}'): the diagnostic names the line of that token, where the user
// has to add the missing one.
void report_error_after_token(int code);
// The same with the diagnostic at a place of the caller's choosing.
void report_error_at(int code, SourcePosition at);
// Where the reader is: the line being read, or the last line of the file
// once its end has been met.
inline SourcePosition reading_position() { return reading_at; }
// Pending codes not yet listed, for tests.
int pending_error_count();
