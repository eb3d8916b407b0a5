// The one reset of the compiler's state: every table, pool, stack, counter
// and flag that compiling a file or a function builds up, each put back by
// the module that owns it. State a module gains goes into its reset
// function (or gets one, called from reset_compiler_state); what is left
// out on purpose is listed in compiler_state.cpp.
#pragma once

enum ResetOption : int {
    // Between source files: the label counter, the running data offset and
    // the assembly writer's output mode go on; the files stay open.
    RESET_FOR_NEXT_FILE = 0,
    // Also those three as at program start.
    RESET_RUN_STATE = 1,
    // Also the source, listing and assembly files closed, their pointers
    // null.
    RESET_CLOSE_FILES = 2,
    RESET_EVERYTHING = RESET_RUN_STATE | RESET_CLOSE_FILES,
};

// `options`: RESET_FOR_NEXT_FILE or a combination of the other values.
// Silent: the pools are emptied without their release messages, and text
// still staged for an output is dropped.
void reset_compiler_state(int options);
