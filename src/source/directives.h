// The include and define directives, handled as soon as a line starting
// with '#' has been read.
#pragma once
#include <cstdio>

#include "declarations/symbols.h"

extern SymbolList macro_symbols;

// No macro defined, no directive open. (The record of files read starts
// with reset_reader, through forget_included_files.)
void reset_directives();

// Directives whose operands run on into later lines may nest (a later line
// that starts with '#' is a directive too); a directive line met while this
// many are open is reported (error 25) and ignored.
constexpr int DIRECTIVE_NESTING_LIMIT = 20;

// Files read again: a file already read for the current source file
// (the source itself included) earns no credit for macro text when it is
// included again, so that repeated inclusion cannot multiply the text.
// Starts the record for a new source file (null when there is none).
void forget_included_files(FILE* source);
// True when the file open at this include depth was read before.
bool is_repeated_reading(int depth);

// The -I directories, searched in order after the directory of the file
// that includes.
void add_include_directory(const char* directory);
void clear_include_directories();

// Each returns like read_source_line: 0 a line is ready, 1 end of input.
int preprocessor_line();
int include_directive();
int define_directive();

// Handles the directive in line_buffer without reading the line after it.
// Returns whether the line being left belongs to the main file, i.e. the
// `list_previous` with which the following line is to be read.
bool run_directive();
