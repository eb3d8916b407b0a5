// Temporary registers D0-D2 and A0-A1, handed out in rotation; an older
// live occupant is pushed on the stack and popped back before its use.
#pragma once
#include <vector>

#include "codegen/instructions.h"

extern int data_temp_count;
extern int addr_temp_count;
extern int data_temp_high;
extern int addr_temp_high;

void reset_temps();
AddrMode* alloc_data_temp();
AddrMode* alloc_addr_temp();
void release_temp(const AddrMode* op);
void restore_temp(const AddrMode* op);
void push_temp(int reg, int kind);
void pop_temp(int reg, int kind);

// Saves every live temporary whose register is not saved yet (before the
// arguments of a call are pushed, and before branches whose paths would
// otherwise save on one path only), leaving the counts as they were.
void save_live_temporaries();

// One save on the stack: the temporary's kind and sequence number.
struct SavedTemp {
    int8_t kind;
    int seq;
};

// The counts, the high marks and the saves on the stack, for code that is
// generated, taken back and generated again.
struct TempState {
    int data_count;
    int addr_count;
    int data_high;
    int addr_high;
    std::vector<SavedTemp> saved;
};
TempState temp_state();
void set_temp_state(const TempState& state);
