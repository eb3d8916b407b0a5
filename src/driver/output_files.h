// The two output files, each written under a temporary name beside it and
// moved over the old file only when it is complete.
//
// A run that ends before that, whatever ends it (a terminating signal, a
// kill, a crash, a power cut), leaves the old file as it was: never the
// new text followed by the tail of the old one. The temporary name is the
// output's own name behind a dot, with the process number and ".tmp"
// after it (x.s is written as .x.s.4242.tmp); a temporary that a killed
// run left behind is removed by the next run that writes the same output.
// A name that stands for a device or a pipe is written where it is, and
// one that is a symbolic link replaces the file the link leads to.
#pragma once
#include <sys/stat.h>

#include <cstdio>

// Opens the output `name` for writing: a new temporary file, or the device
// itself. Null (with errno set) when it cannot be created.
FILE* open_output(const char* name);
// Closes the output `name`; the text stays under its temporary name until
// place_output or discard_output. False when a write or the close failed,
// which is reported on stderr with the name.
bool close_output(const char* name);
// True when `file` is the open stream of an output.
bool is_output_stream(FILE* file);
// The closed output `name` takes the place of its old file. False when it
// cannot (the temporary is removed, the old file stays).
bool place_output(const char* name);
// Removes the temporary of `name` (open or closed): the old file stays.
void discard_output(const char* name);
// The run ends early: every open output takes its place as far as it is
// written, unless a write to it failed.
void place_open_outputs();
// True when `status` is the file of an output of this compilation: its
// temporary, or the old file that it is to replace.
bool is_output_file(const struct stat& status);
// Records a failed write to an output stream (the first one counts).
void note_write_failure(FILE* file, int error_number);
// Starts a run: the directories are read anew for what killed runs left,
// and a terminating signal removes the temporaries (a handler installed
// only where the disposition is still the default; a write past the file
// size limit fails instead of ending the run).
void prepare_outputs();
