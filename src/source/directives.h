// The include and define directives, handled as soon as a line starting
// with '#' has been read.
#pragma once
#include "declarations/symbols.h"

extern SymbolList macro_symbols;

// Each returns like read_source_line: 0 a line is ready, 1 end of input.
int preprocessor_line();
int include_directive();
int define_directive();
