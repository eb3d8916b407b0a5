#include "source/directives.h"

SymbolList macro_symbols;
int preprocessor_line() { return {}; }
int include_directive() { return {}; }
int define_directive() { return {}; }
