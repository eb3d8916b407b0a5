#include "codegen/temporaries.h"

int data_temp_count;
int addr_temp_count;
int data_temp_high;
int addr_temp_high;
void reset_temps() {}
AddrMode* alloc_data_temp() { return {}; }
AddrMode* alloc_addr_temp() { return {}; }
void release_temp(const AddrMode* op) {}
void restore_temp(const AddrMode* op) {}
void push_temp(int reg, int kind) {}
void pop_temp(int reg, int kind) {}
