// Command-line driver: every argument is a file name or pattern, every
// match is compiled by itself, and each source X.c gets X.s and X.lis in
// the current directory.
#include "driver/driver.h"

#include <sys/stat.h>

#include <map>
#include <new>

#include "declarations/declarations.h"
#include "declarations/symbol_listing.h"
#include "declarations/symbols.h"
#include "driver/compiler_state.h"
#include "driver/file_search.h"
#include "driver/output_files.h"
#include "driver/pools.h"
#include "output/text_out.h"
#include "source/diagnostics.h"
#include "source/directives.h"
#include "source/reader.h"
#include "source/source_bytes.h"
#include "source/tokenizer.h"

int argument_index;
std::string source_name;
std::string listing_name;
std::string assembly_name;
std::string module_name;
FILE* source_file;
FILE* assembly_file;
FILE* listing_file;
bool run_failed;

namespace {

SearchRecord* search_record;  // the search of the current pattern, or null
bool pattern_matched;         // the current pattern matched some file

// The label prefixes of the run and the module that first took each: two
// modules whose labels would look alike are reported.
std::map<std::string, std::string> prefixes_taken;

// Standard error is written in one piece per source file.
char diagnostics_buffer[1 << 14];

void note_label_prefix() {
    std::string prefix = module_label_prefix(module_name);
    auto [entry, fresh] = prefixes_taken.emplace(prefix, module_name);
    if (fresh || entry->second == module_name) return;
    std::string text = "modules " + entry->second + " and " + module_name + " both get the label prefix " +
                       prefix + "_L";
    print_warning(text.c_str());
}

void end_pattern_search() {
    if (search_record) end_search(search_record);
    search_record = nullptr;
}

// True when `name` is the very file that `source` reads: creating it would
// destroy the source before it is read (a source named X.s or X.lis).
bool is_source_file(const std::string& name, FILE* source) {
    struct stat output;
    struct stat input;
    return stat(name.c_str(), &output) == 0 && fstat(fileno(source), &input) == 0 &&
           output.st_dev == input.st_dev && output.st_ino == input.st_ino;
}

// The outputs are buffered by the staging writers of the text output,
// which hand them their text in pieces of 64 KB; a stdio buffer as well
// would only copy every byte once more.
FILE* create_output(const std::string& name) {
    if (is_source_file(name, source_file)) return nullptr;
    FILE* file = open_output(name.c_str());
    if (file) setvbuf(file, nullptr, _IONBF, 0);
    return file;
}

// Closes the outputs of the current file. Each takes the place of its old
// file only when both were written whole; after a failed write both old
// files stay, so the two are always of one run. An output that cannot
// take its place gets the message of one that cannot be created.
void end_outputs() {
    // A stream that was not opened as an output (a test's scratch file) is
    // simply closed.
    for (FILE* file : {assembly_file, listing_file})
        if (file && !is_output_stream(file)) fclose(file);
    bool written = close_output(assembly_name.c_str());
    written &= close_output(listing_name.c_str());
    if (!written) {
        discard_output(assembly_name.c_str());
        discard_output(listing_name.c_str());
        run_failed = true;
    } else {
        if (!place_output(assembly_name.c_str())) {
            printf(" cant create %s\n", assembly_name.c_str());
            run_failed = true;
        }
        if (!place_output(listing_name.c_str())) {
            printf(" cant open %s\n", listing_name.c_str());
            run_failed = true;
        }
    }
    assembly_file = listing_file = nullptr;
}

// The outputs and the module take the bare name of the match, whatever
// directory the source is read from.
void name_files(const char* path) {
    source_name = path;
    std::string bare = source_name.substr(source_name.find_last_of('/') + 1);
    listing_name = assembly_name = module_name = bare;
    replace_extension(listing_name, ".lis");
    replace_extension(assembly_name, ".s");
    replace_extension(module_name, "");
}

// Opens the three files of the current match; false (with the message, the
// streams closed and the search ended) when one cannot be opened.
bool open_files() {
    // The reader takes the source in large chunks of its own.
    source_file = fopen(source_name.c_str(), "r");
    if (!source_file) {
        printf(" cant open %s\n", source_name.c_str());
        return false;
    }
    assembly_file = create_output(assembly_name);
    if (!assembly_file) {
        printf(" cant create %s\n", assembly_name.c_str());
        fclose(source_file);
        source_file = nullptr;
        return false;
    }
    text_begin(assembly_file);
    text_bytes("; $id ", 6);
    text_string(module_name.c_str());
    text_char('\n');
    text_end();
    listing_file = create_output(listing_name);
    if (!listing_file) {
        printf(" cant open %s\n", listing_name.c_str());
        fclose(source_file);
        source_file = nullptr;
        end_outputs();
        return false;
    }
    return true;
}

}  // namespace

int driver_main(int argc, char** argv) {
    // Memory refused outside the pools (containers, indexes) ends the run
    // as a refused pool block does, not with an uncaught exception.
    std::set_new_handler(memory_exhausted);
    prepare_outputs();
    run_failed = false;
    end_pattern_search();
    // Before anything is written to it (the driver may run more than once
    // in one process).
    static bool diagnostics_buffered = false;
    if (!diagnostics_buffered) setvbuf(stderr, diagnostics_buffer, _IOFBF, sizeof diagnostics_buffer);
    diagnostics_buffered = true;
    clear_include_directories();
    prefixes_taken.clear();
    // Options first: each holds for every file of the run.
    for (argument_index = 1; argument_index < argc; argument_index++) {
        if (argv[argument_index][0] != '-') continue;
        if (handle_option(argv[argument_index]) == OPTION_ENDS_RUN) {
            fflush(stdout);
            flush_diagnostics();
            return 0;
        }
    }
    flush_diagnostics();
    for (argument_index = 1; argument_index < argc; argument_index++) {
        const char* argument = argv[argument_index];
        if (argument[0] == '-') continue;
        pattern_matched = false;
        while (open_next_source(argument)) compile_file();
        // A plain name that names no file is a mistake worth reporting; a
        // pattern that matches nothing is skipped silently.
        if (!pattern_matched && !has_wildcards(argument)) {
            printf(" cant open %s\n", argument);
            run_failed = true;
        }
    }
    fflush(stdout);
    flush_diagnostics();
    return run_failed ? 1 : 0;
}

std::string module_label_prefix(const std::string& module) {
    std::string prefix;
    prefix.reserve(module.size() + 1);
    if (!module.empty() && module[0] >= '0' && module[0] <= '9') prefix += '_';
    for (char c : module) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        prefix += keep ? c : '_';
    }
    return prefix;
}

int open_next_source(const char* pattern) {
    if (!search_record) {
        search_record = find_first(pattern);
        if (!search_record) return 0;
    } else if (!find_next(search_record)) {
        end_pattern_search();
        return 0;
    }
    pattern_matched = true;
    name_files(found_path(search_record));
    if (!open_files()) {
        end_pattern_search();
        run_failed = true;
        return 0;
    }
    return 1;
}

void replace_extension(std::string& name, const char* extension) {
    size_t dot = name.find('.');
    if (dot != std::string::npos) name.erase(dot);
    name += extension;
}

void compile_file() {
    printf("Compiling %s\n", module_name.c_str());
    note_label_prefix();
    // Each file starts afresh, the reader among the rest, but for what goes
    // on from file to file.
    reset_compiler_state(RESET_FOR_NEXT_FILE);
    begin_source_files(source_name.c_str());
    // The outputs are written in large pieces while the file is compiled;
    // everything staged is out before the files are closed.
    text_hold();
    next_char();
    next_token();
    parse_translation_unit();
    write_summary();
    release_global_pool();
    text_begin(assembly_file);
    text_bytes("\tEND\n", 5);
    text_end();
    text_release();
    if (error_count > 0) run_failed = true;
    close_files();
    // Standard output is not flushed here: its text keeps to itself.
    flush_diagnostics();
}

void write_summary() {
    // The error lines come before the count when both streams go to one
    // place.
    if (error_count > 0) {
        fflush(stdout);
        flush_diagnostics();
    }
    printf("\n -- %d errors found.", error_count);
    text_begin(listing_file);
    text_string("\f\n *** global scope symbol table ***\n\n");
    text_end();
    list_symbols(&global_symbols, 0);
    text_begin(listing_file);
    text_string("\n *** structures and unions ***\n\n");
    text_end();
    list_symbols(&tag_symbols, 0);
}

void close_files() {
    if (source_file) fclose(source_file);
    source_file = nullptr;
    // Bytes read ahead belong to the closed stream, whose address a later
    // stream may take.
    forget_all_stream_bytes();
    end_outputs();
}
