// Command-line driver: walks the arguments, names and opens the files of
// each match, and runs the per-file compile sequence.
#pragma once
#include <cstdio>
#include <string>

extern int argument_index;
extern std::string source_name;    // path the source is opened by
extern std::string listing_name;   // X.lis, in the current directory
extern std::string assembly_name;  // X.s, in the current directory
extern std::string module_name;    // bare name cut at its first dot
extern FILE* source_file;          // the stream being read (includes switch it)
extern FILE* assembly_file;
extern FILE* listing_file;

// Set when a run must end with exit status 1 (source errors, files that
// could not be opened or created, a plain name that matches no file).
extern bool run_failed;

int driver_main(int argc, char** argv);
// What handle_option returns when the option has done the run's work
// (--help, --version): nothing is compiled and the exit status is 0.
constexpr int OPTION_ENDS_RUN = 1;
int handle_option(const char* argument);
// The label prefix of a module: every character that is not a letter, a
// digit or '_' becomes '_', and a leading digit gets a '_' before it.
std::string module_label_prefix(const std::string& module);
int open_next_source(const char* pattern);
void replace_extension(std::string& name, const char* extension);
void compile_file();
void write_summary();
void close_files();
