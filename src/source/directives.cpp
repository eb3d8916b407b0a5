// Directives: `include` continues reading in another file until its end,
// `define` gives a name a replacement text that the tokenizer reads
// wherever the name stands later. Both are read with the ordinary
// tokenizer, so blanks, comments and macro names work inside them.
#include "source/directives.h"

#include <cstring>
#include <sys/stat.h>

#include "driver/driver.h"
#include "driver/output_files.h"
#include "driver/pools.h"
#include "source/reader.h"
#include "source/tokenizer.h"

SymbolList macro_symbols;

namespace {

int directive_nesting;

// A directive is finished by reading the line after it; the directive line
// is listed when it stands in the main file. The result is the
// `list_previous` for that read.
bool finish_directive() { return include_depth == 0; }

// The files read for the current source file, by device and inode (the
// include budget bounds their number), and whether the file open at each
// include depth had been read before.
struct FileIdentity {
    dev_t device;
    ino_t inode;
};
FileIdentity files_read[INCLUDE_BUDGET + 1];
int files_read_count;
bool repeated_at_depth[INCLUDE_LIMIT + 1];

// Records the file; true when it was read before.
bool note_file_read(const struct stat& status) {
    for (int i = 0; i < files_read_count; i++)
        if (files_read[i].device == status.st_dev && files_read[i].inode == status.st_ino) return true;
    if (files_read_count <= INCLUDE_BUDGET) files_read[files_read_count++] = {status.st_dev, status.st_ino};
    return false;
}

// Only an ordinary file is included: a directory holds no source, and a
// pipe or device could block the compiler. Nor is an output of this
// compilation, by its name or its temporary: read while it is written, its
// text would depend on how far the writing has got.
FILE* open_included(const char* name) {
    struct stat status;
    if (stat(name, &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
    if (is_output_file(status)) return nullptr;
    FILE* stream = fopen(name, "r");
    if (stream && include_depth <= INCLUDE_LIMIT) repeated_at_depth[include_depth] = note_file_read(status);
    return stream;
}

bool include_body() {
    next_token();
    if (current_token != TK_STRING) {
        report_error(26);
        return finish_directive();
    }
    // A file nested too deeply is not opened at all.
    if (!push_include()) {
        report_error(27);
        return finish_directive();
    }
    FILE* stream = open_included(token_string);
    if (!stream) {
        pop_include();
        report_error(27);
        return finish_directive();
    }
    source_file = stream;
    // The directive line is listed when it stands in the main file.
    return include_depth == 1;
}

// The replacement text: the rest of the line after the character that
// follows the name. A text that does not end with a newline (the last line
// of a file, or a line longer than one piece) gets one, so that every text
// ends between tokens and a name at its end cannot re-expand without
// nesting; at end of input the text is empty, never a stale buffer.
const char* replacement_text() {
    if (end_of_input) return save_string("");
    size_t length = strlen(line_position);
    if (length == 0 || line_position[length - 1] == '\n') return save_string(line_position);
    char* text = static_cast<char*>(pool_alloc(static_cast<int>(length + 2)));
    memcpy(text, line_position, length);
    text[length] = '\n';
    return text;
}

bool define_body() {
    next_token();
    if (current_token != TK_IDENTIFIER) {
        report_error(28);
        return finish_directive();
    }
    // Definitions last to the end of the file, also those made in a body.
    global_pool_active++;
    Symbol* macro = new_symbol(save_string(token_identifier), SC_STATIC, 0, nullptr);
    macro->text = replacement_text();
    insert_symbol(macro, &macro_symbols);
    global_pool_active--;
    return finish_directive();
}

bool directive_body() {
    // The tokenizer starts on the character after the '#'.
    line_position = line_buffer + 1;
    current_char = ' ';
    next_token();
    if (current_token == TK_IDENTIFIER) {
        if (strcmp(token_identifier, "include") == 0) return include_body();
        if (strcmp(token_identifier, "define") == 0) return define_body();
    }
    report_error(25);
    return finish_directive();
}

}  // namespace

void reset_directives() {
    empty_symbol_list(&macro_symbols);
    directive_nesting = 0;
    for (bool& repeated : repeated_at_depth) repeated = false;
}

void forget_included_files(FILE* source) {
    files_read_count = 0;
    struct stat status;
    if (source && fstat(fileno(source), &status) == 0) note_file_read(status);
}

bool is_repeated_reading(int depth) {
    return depth > 0 && depth <= INCLUDE_LIMIT && repeated_at_depth[depth];
}

bool run_directive() {
    if (directive_nesting >= DIRECTIVE_NESTING_LIMIT) {
        report_error(25);
        return finish_directive();
    }
    directive_nesting++;
    bool list_previous = directive_body();
    directive_nesting--;
    return list_previous;
}

int preprocessor_line() { return read_source_line(run_directive()); }
int include_directive() { return read_source_line(include_body()); }
int define_directive() { return read_source_line(define_body()); }
