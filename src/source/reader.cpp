// Source reader, listing and error log. Characters are handed out of
// line_buffer (or of a macro's text) without copying; each line of the main
// file is written to the listing when the reader moves past it, followed by
// the codes of the errors reported while it was current.
#include "source/reader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "driver/driver.h"
#include "output/text_out.h"
#include "source/diagnostics.h"
#include "source/directives.h"
#include "source/source_bytes.h"

char line_buffer[LINE_PIECE + 2];
const char* line_position = line_buffer;
int current_char;
bool end_of_input;
int line_number;
int error_count;
int include_depth;
bool included_file_opened;
int expansion_depth;

namespace {

struct IncludeEntry {
    FILE* stream;
    int line_number;
    int file;             // the including file, for the diagnostics
    int file_line;        // its line, counted as its source has them
    bool line_continues;
};

struct ExpansionEntry {
    const char* position;  // where reading goes on when the text ends
    int saved_char;        // the character that followed the macro name
};

// Characters of macro text that may still be opened (see EXPANSION_RESERVE).
long expansion_credit;
// Includes attempted in the current source file.
int includes_attempted;

IncludeEntry include_stack[INCLUDE_LIMIT];
ExpansionEntry expansion_stack[EXPANSION_LIMIT];

// The length of the text in line_buffer, as strlen would find it.
size_t line_length;

// The last piece of that file did not end its line.
bool line_continues;

// Counts the piece just read into the file's lines.
void count_source_line() {
    if (!line_continues) reading_at.line++;
    line_continues = line_length == 0 || line_buffer[line_length - 1] != '\n';
}

// Back in the including file of `entry`.
void restore_file_line(const IncludeEntry& entry) {
    reading_at.file = entry.file;
    reading_at.line = entry.file_line;
    line_continues = entry.line_continues;
}

// Codes reported since the last listed line. The stack grows as needed, so
// no code is ever dropped.
std::vector<int> pending_errors;

// Writes the line being left, then its errors, the latest first.
void list_line() {
    if (listing_file) {
        text_begin(listing_file);
        text_line_number(line_number);
        // The length kept when the line was read, unless the buffer shows
        // it no longer holds.
        size_t length = line_length;
        if (length > LINE_PIECE || line_buffer[length] != 0) length = strlen(line_buffer);
        text_bytes(line_buffer, length);
        for (size_t i = pending_errors.size(); i-- > 0;) {
            char* at = text_reserve(32);
            memcpy(at, " *** error ", 11);
            at = put_decimal(at + 11, pending_errors[i]);
            *at++ = '\n';
            text_commit(at);
        }
        text_end();
    }
    pending_errors.clear();
}

// A NUL byte ends the text of its line: what follows it up to the line's
// newline is dropped, the newline itself stays, so the listing and the
// tokens see a complete line and the rest of the file is read as usual.
int cut_at_nul(int length) {
    int text = static_cast<int>(strlen(line_buffer));
    if (text == length) return length;
    if (line_buffer[length - 1] == '\n') line_buffer[text++] = '\n';
    line_buffer[text] = 0;
    return text;
}

// Source files are text: a carriage return right before a newline is not
// part of the line, also when it ends one piece and the newline would
// start the next.
// Returns the length of the line.
int strip_carriage_return(int length) {
    if (length >= 2 && line_buffer[length - 2] == '\r' && line_buffer[length - 1] == '\n') {
        line_buffer[length - 2] = '\n';
        line_buffer[length - 1] = 0;
        return length - 1;
    }
    if (length == LINE_PIECE && line_buffer[length - 1] == '\r') {
        if (take_stream_byte_if(source_file, include_depth, '\n') == '\n') line_buffer[length - 1] = '\n';
    }
    return length;
}

// One piece of at most LINE_PIECE characters into line_buffer, read up to
// and with its newline as a line reader of the platform delivers it;
// false at the end of source_file (or when it cannot be read).
bool read_piece() {
    bool may_hold_zero;
    int length = read_stream_piece(source_file, include_depth, &may_hold_zero);
    if (length < 0) {
        line_buffer[0] = 0;
        line_length = 0;
        return false;
    }
    if (may_hold_zero) length = cut_at_nul(length);
    line_length = static_cast<size_t>(strip_carriage_return(length));
    if (!is_repeated_reading(include_depth))
        expansion_credit = std::min(EXPANSION_RESERVE, expansion_credit + EXPANSION_CREDIT_PER_CHARACTER * length);
    return true;
}

// The included file has ended: reading goes on in the file that included it.
void end_included_file() {
    fclose(source_file);
    forget_stream_bytes(include_depth);
    include_depth--;
    source_file = include_stack[include_depth].stream;
    line_number = include_stack[include_depth].line_number;
    restore_file_line(include_stack[include_depth]);
}

}  // namespace



void reset_reader() {
    close_expansions();
    // Both stacks are empty at the end of every file; streams left on the
    // include stack by an interrupted file are closed here.
    while (include_depth > 0) {
        include_depth--;
        if (include_stack[include_depth].stream) fclose(include_stack[include_depth].stream);
    }
    forget_all_stream_bytes();
    line_buffer[0] = 0;
    line_length = 0;
    line_position = line_buffer;
    current_char = ' ';
    end_of_input = false;
    pending_errors.clear();
    error_count = 0;
    line_number = 0;
    included_file_opened = false;
    reading_at.file = 0;
    token_position = previous_token_position = {0, 1};
    reading_at.line = 0;
    line_continues = false;
    expansion_credit = EXPANSION_RESERVE;
    includes_attempted = 0;
    forget_included_files(source_file);
}

int next_char_refill() {
    for (;;) {
        // End of input is final; a macro text opened at the very end is
        // still read to its end.
        if (end_of_input && expansion_depth == 0) return current_char = -1;
        char c = *line_position;
        if (c != 0) {
            line_position++;
            return current_char = static_cast<signed char>(c);
        }
        if (expansion_depth > 0) {
            ExpansionEntry& entry = expansion_stack[--expansion_depth];
            line_position = entry.position;
            return current_char = entry.saved_char;
        }
        if (read_source_line(include_depth == 0) != 0) return current_char = -1;
    }
}

int read_source_line(bool list_previous) {
    // Reading never returns into a line it has left, so a macro text still
    // open (one named on a directive line) is closed here.
    close_expansions();
    for (;;) {
        if (end_of_input) return 1;
        if (line_number > 0 && list_previous) list_line();
        // The lines of a file just included are counted by themselves.
        if (included_file_opened) {
            included_file_opened = false;
            line_number = 0;
            reading_at.line = 0;
            line_continues = false;
        }
        line_number++;
        if (!read_piece()) {
            line_position = line_buffer;
            if (include_depth > 0) {
                end_included_file();
                list_previous = false;
                continue;
            }
            end_of_input = true;
            return 1;
        }
        line_position = line_buffer;
        count_source_line();
        if (line_buffer[0] != '#') return 0;
        // A directive: handled here, then the following line is read in
        // this same loop, so a file of many directives needs no deep calls.
        list_previous = run_directive();
        close_expansions();
    }
}

void begin_expansion(const char* text) {
    if (expansion_depth >= EXPANSION_LIMIT) return;
    expansion_stack[expansion_depth].position = line_position;
    expansion_stack[expansion_depth].saved_char = current_char;
    expansion_depth++;
    line_position = text ? text : "";
    expansion_credit -= static_cast<long>(strlen(line_position)) + 1;
}

bool expansion_budget_left() { return expansion_credit > 0; }

void close_expansions() {
    if (expansion_depth == 0) return;
    // The outermost entry points back into the line that named the macro.
    line_position = expansion_stack[0].position;
    expansion_depth = 0;
}

bool push_include() {
    if (include_depth >= INCLUDE_LIMIT || includes_attempted >= INCLUDE_BUDGET) return false;
    includes_attempted++;
    include_stack[include_depth].stream = source_file;
    include_stack[include_depth].line_number = line_number;
    include_stack[include_depth].file = reading_at.file;
    include_stack[include_depth].file_line = reading_at.line;
    include_stack[include_depth].line_continues = line_continues;
    include_depth++;
    return true;
}

void pop_include() {
    if (include_depth == 0) return;
    forget_stream_bytes(include_depth);
    include_depth--;
    source_file = include_stack[include_depth].stream;
    line_number = include_stack[include_depth].line_number;
    restore_file_line(include_stack[include_depth]);
}

void report_error(int code) {
    pending_errors.push_back(code);
    error_count++;
    print_error_line(reading_position(), code);
}

void report_error_after_token(int code) { report_error_at(code, previous_token_position); }

void report_error_at(int code, SourcePosition at) {
    pending_errors.push_back(code);
    error_count++;
    print_error_line(at, code);
}

int pending_error_count() { return static_cast<int>(pending_errors.size()); }
