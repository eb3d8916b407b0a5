// The last rewrite before a function's code is written: forms a plain 68000
// assembler rejects are replaced by the smallest sound equivalent.
#pragma once

void legalize_instructions();
