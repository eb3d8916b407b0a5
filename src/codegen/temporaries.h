// Temporary registers D0-D2 and A0-A1, handed out in rotation; an older
// live occupant is pushed on the stack and popped back before its use.
#pragma once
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
