// Lists copied in place of their calls with their own stack use (inline_frames.cpp).
#pragma once
#include <vector>
#include "codegen/instructions.h"

// Whether the function's list (ending in a return) may be copied in place
// of a call: `marks` then says, two per entry (source, destination, labels
// included), which operands name an argument slot, four bytes nearer in
// a copy.
bool framed_list(std::vector<bool>& marks);
