// Lists copied in place of their calls with their own stack use (inline_frames.cpp).
#pragma once
#include <cstdint>
#include <vector>
#include "codegen/instructions.h"

// Whether the function's list (ending in a return) may be copied in place
// of a call: `slots` then holds, two per entry (source, destination,
// labels included), the byte of the arguments an operand names (from 0 at
// the first), or -1; such an operand lies four bytes nearer in a copy.
bool framed_list(std::vector<int32_t>& slots);
