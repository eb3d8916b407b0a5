// The shapes of element access the loop pointers replace, as the code
// generator writes them (loop_shapes.cpp), and the small operand tests
// the loop rules share.
#pragma once
#include <cstdint>
#include "optimize/loops.h"

// One access: the entries from `first` (the copy of dI) up to `last`.
// An indexed access keeps `last` (the entry that addresses through dT)
// and drops the entries before it; an address formed in aT becomes one
// copy of aP, or one add of aP.
struct Access {
    Instruction* first;
    Instruction* last;
    int temp;          // dT
    int32_t offset;    // the constant added to the index, before scaling
    enum Form { INDEXED, FORMED, ADDED } form;
};

// Reads the access that starts at `in` (a copy of dI, or of dJ with dI
// added), if it is one: its base B (0..15), the register dJ added (or -1)
// and the scale k.
bool read_access(Instruction* in, int index, Access* access, int* base, int* extra, int* shift);
// An operand indexed by dT.
bool addresses_through(const AddrMode* op, int temp);

inline bool is_long(const Instruction* in, int opcode) {
    return in && in->opcode == opcode && in->size == SZ_LONG;
}
inline bool is_dreg(const AddrMode* op, int n) { return op && op->kind == AM_DREG && op->reg == n; }
inline bool is_areg(const AddrMode* op) { return op && op->kind == AM_AREG; }
inline bool fits_word(int64_t v) { return v >= -32768 && v <= 32767; }
