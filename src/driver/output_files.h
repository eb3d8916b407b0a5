// The two output files, rewritten in place.
//
// An output left by an earlier run is not truncated when it is opened: the
// new text overwrites it and the file is cut to the new length when it is
// closed. Truncating first makes the file system free the old pages and
// take new ones, and on some (ext4) write them all to disk at the close:
// most of the time of writing a large output. Whatever ends the run early
// (an exhausted heap, a terminating signal) cuts the open outputs to what
// has been written, so no old text survives behind the new: the files end
// as a truncating open would have left them.
#pragma once
#include <cstdio>

// Opens `name` for writing, created when missing (as fopen "w" would, but
// without truncating it); null when it cannot be opened.
FILE* open_output(const char* name);
// Cuts the file to the length written, closes it; false when a write, the
// cut or the close failed.
bool close_output_file(FILE* file);
// Cuts every open output to what has been written so far (the run ends).
void cut_open_outputs();
// Cuts the open outputs when a terminating signal ends the run; installed
// only for signals whose disposition is still the default.
void install_output_signal_handlers();
