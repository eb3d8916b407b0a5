// Directives: `include` continues reading in another file until its end,
// `define` gives a name a replacement text that the tokenizer reads
// wherever the name stands later. Both are read with the ordinary
// tokenizer, so blanks, comments and macro names work inside them.
#include "source/directives.h"

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/output_files.h"
#include "driver/pools.h"
#include "source/diagnostics.h"
#include "source/reader.h"
#include "source/tokenizer.h"

SymbolList macro_symbols;

namespace {

int directive_nesting;

// The directive line, where its errors are reported (its operand may run
// on into later lines).
SourcePosition directive_position;

// The -I directories, in the order given.
std::vector<std::string> include_directories;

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

std::string joined(const std::string& directory, const char* name) {
    if (directory.empty() || directory.back() == '/') return directory + name;
    return directory + '/' + name;
}

// A quoted name is looked for as it stands (from the current directory),
// then beside the file that includes it, then in each -I directory. The
// path that opened it is left in `path`.
FILE* search_included(const char* name, std::string& path) {
    path = name;
    FILE* stream = open_included(name);
    if (stream || name[0] == '/' || name[0] == 0) return stream;
    const std::string& includer = source_file_path(reading_at.file);
    size_t slash = includer.find_last_of('/');
    if (slash != std::string::npos) {
        path = joined(includer.substr(0, slash + 1), name);
        if ((stream = open_included(path.c_str()))) return stream;
    }
    for (const std::string& directory : include_directories) {
        path = joined(directory, name);
        if ((stream = open_included(path.c_str()))) return stream;
    }
    return nullptr;
}

bool include_body() {
    next_token();
    if (current_token != TK_STRING) {
        report_error_at(26, directive_position);
        return finish_directive();
    }
    // A file nested too deeply is not opened at all.
    if (!push_include()) {
        report_error_at(27, directive_position);
        return finish_directive();
    }
    std::string path;
    FILE* stream = search_included(token_string, path);
    if (!stream) {
        pop_include();
        report_error_at(27, directive_position);
        return finish_directive();
    }
    source_file = stream;
    reading_at.file = add_source_file(token_string, path);
    included_file_opened = true;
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
        report_error_at(28, directive_position);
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
    directive_position = reading_position();
    // The tokenizer starts on the character after the '#'.
    line_position = line_buffer + 1;
    current_char = ' ';
    next_token();
    if (current_token == TK_IDENTIFIER) {
        if (strcmp(token_identifier, "include") == 0) return include_body();
        if (strcmp(token_identifier, "define") == 0) return define_body();
    }
    report_error_at(25, directive_position);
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
    // The directive's own tokens are not the parser's: the token before
    // the next one is still the one read before this line.
    SourcePosition token_at = token_position;
    SourcePosition previous_at = previous_token_position;
    SourcePosition outer_directive = directive_position;
    bool list_previous = directive_body();
    token_position = token_at;
    previous_token_position = previous_at;
    directive_position = outer_directive;
    directive_nesting--;
    return list_previous;
}

void add_include_directory(const char* directory) { include_directories.emplace_back(directory); }

void clear_include_directories() { include_directories.clear(); }

int preprocessor_line() { return read_source_line(run_directive()); }
int include_directive() { return read_source_line(include_body()); }
int define_directive() { return read_source_line(define_body()); }
