// Diagnostics on the standard error stream. Nothing here runs while a
// source has no error: the positions are kept by the tokenizer as two
// plain stores per token, and a line is built only when an error is
// reported.
#include "source/diagnostics.h"

#include <cstdio>
#include <vector>

// Turns source positions and error codes into one-line messages on the standard error stream. A
// position holds only an index into the record of opened files, so begin_source_files has to start
// that record before positions can be printed by name, and add_source_file extends it at each
// include. The printing functions look the index up through file_name and the code up through
// error_meaning, and both lookups tolerate values out of range. The three positions are plain
// globals that other parts of the compiler read and set.
SourcePosition reading_at;
SourcePosition token_position;
SourcePosition previous_token_position;

namespace {

// The meanings of the codes. The README's error table and the ERRORS
// section of pass68(1) are checked against this table by a test.
const char* const error_meanings[ERROR_CODE_COUNT] = {
    /*  0 */ "a character constant or string is not closed on its line (or is cut at 120 characters); "
             "an initializer or bound is not a constant",
    /*  1 */ "a character that starts no token",
    /*  2 */ "the exponent of a floating constant is above 255",
    /*  3 */ "the locals of a function take more than 32 KB (the 68000 reaches them by 16-bit displacements)",
    /*  4 */ "an undeclared name, or a label, is used as a value",
    /*  5 */ "a name is declared twice in one table (variables, members, tags, macros)",
    /*  6 */ "an expected `,` `:` `;` `]` `{` `}` `(` or `)` is missing, or an initializer list is badly separated",
    /*  7 */ "an operand is missing after an operator, `?`, `:`, `,`, `.`, `->`, `goto` or a cast",
    /*  8 */ "an initializer for a floating, unsigned, union or function object, or the address of a local as "
             "initializer",
    /*  9 */ "`struct`, `union` or `enum` without a known tag and without `{`",
    /* 10 */ "an array initializer that is neither a brace list nor (for `char`) a string",
    /* 11 */ "more initializers than the array holds",
    /* 12 */ "a storage class where it is not allowed (also `static` or `register` on a function declared "
             "inside a body), or a type name or member used as a value",
    /* 13 */ "a function body does not begin with `{`",
    /* 14 */ "`[` or `->` on something that is not a pointer or array",
    /* 15 */ "a call of something that is not a function",
    /* 16 */ "the name after `.` or `->` is not a member",
    /* 17 */ "`++`, `--` or an assignment on something that is not a variable, or an assignment without a right "
             "side",
    /* 18 */ "`*` on something that points to nothing, or the value of a floating, structure or union object is "
             "needed",
    /* 19 */ "the operand types of an operator do not combine",
    /* 20 */ "a condition without `(`, or a condition, selector or statement that is not a valid expression; "
             "`break` with no loop or `switch` around it, `continue` with no loop (a statement not valid "
             "where it stands, as `case` outside a `switch` is; no branch is written for it)",
    /* 21 */ "the body of `do` is not followed by `while`",
    /* 22 */ "a group of a `switch` body does not begin with `case` or `default`",
    /* 23 */ "two equal `case` values, or two `default`s, in one `switch`",
    /* 24 */ "a label defined twice, or a label that names a variable",
    /* 25 */ "a directive other than `include` and `define`",
    /* 26 */ "`include` without a quoted file name",
    /* 27 */ "the included file is found nowhere (current directory, beside the including file, `-I` "
             "directories), is not an ordinary file or is an output of this compilation (or includes nest "
             "deeper than 10, or a source file has opened 256 already)",
    /* 28 */ "`define` without a name",
};

// The two differ when a search finds the file: "defs.h" found through the directory "inc" has the
// name "defs.h" for messages and the path "inc/defs.h" for later searches beside it.
struct SourceFile {
    std::string name;  // as the user wrote it: command line or #include
    std::string path;  // what it was opened by
};

// Entries are only appended until the next source begins, so an index in a stored position keeps
// its meaning after the include ends. A file included twice gets two entries.
std::vector<SourceFile> source_files;

// The pointer belongs to the record and lasts only until the record changes, so it is for
// immediate printing.
const char* file_name(int file) {
    if (file < 0 || static_cast<size_t>(file) >= source_files.size()) return "?";
    return source_files[static_cast<size_t>(file)].name.c_str();
}

}  // namespace

// The code is the table index, so the order of the strings matters; 29 is already out of range.
const char* error_meaning(int code) {
    if (code < 0 || code >= ERROR_CODE_COUNT) return nullptr;
    return error_meanings[code];
}

void begin_source_files(const char* name) {
    source_files.clear();
    source_files.push_back({name, name});
    reading_at = {0, 0};
    token_position = previous_token_position = {0, 1};
}

// With only the main file recorded, the first include gets index 1, which include_body stores in
// reading_at.file.
int add_source_file(const char* name, const std::string& path) {
    source_files.push_back({name, path});
    return static_cast<int>(source_files.size()) - 1;
}

// The reference points into the record, and a later add_source_file may move it. The static empty
// string gives an unknown index something lasting to refer to.
const std::string& source_file_path(int file) {
    static const std::string none;
    if (file < 0 || static_cast<size_t>(file) >= source_files.size()) return none;
    return source_files[static_cast<size_t>(file)].path;
}

void print_error_line(SourcePosition at, int code) {
    const char* meaning = error_meaning(code);
    // A line below 1 is printed as 1, so an error before the first line is read still names a real
    // line. The substitute text keeps a null pointer from reaching %s.
    fprintf(stderr, "%s:%d: error %d: %s\n", file_name(at.file), at.line < 1 ? 1 : at.line, code,
            meaning ? meaning : "(no meaning recorded)");
}

// The text is passed as an argument, not as the format, so a percent sign in it prints unchanged.
void print_located_error(SourcePosition at, const char* text) {
    fprintf(stderr, "%s:%d: error: %s\n", file_name(at.file), at.line < 1 ? 1 : at.line, text);
}

void print_warning(const char* text) { fprintf(stderr, "pass68: warning: %s\n", text); }

void flush_diagnostics() { fflush(stderr); }
