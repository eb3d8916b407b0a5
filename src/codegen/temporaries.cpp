// Temporary registers. There is no map of which register holds what: each
// kind of temporary is a stack of sequence numbers, and the register follows
// from the number (D0 D1 D2 D0 ..., A0 A1 A0 ...). The high marks remember
// how far the rotation has gone; a claim beyond the mark lands on a register
// that an older, still live temporary occupies, so that older value is pushed
// first and popped back by restore_temp just before its owner uses it again.
#include "codegen/temporaries.h"

namespace {

constexpr int DATA_TEMPS = 3;   // D0..D2
constexpr int ADDR_TEMPS = 2;   // A0, A1
constexpr int INITIAL_DATA_HIGH = DATA_TEMPS - 1;
constexpr int INITIAL_ADDR_HIGH = ADDR_TEMPS - 1;

// Register of sequence number s among n registers. Kept non-negative so that
// a count driven below zero by a faulty caller still names a real register.
int rotation_register(int s, int n) {
    int r = s % n;
    return r < 0 ? r + n : r;
}

AddrMode* register_operand(int reg, int kind) {
    return kind == AM_DREG ? dreg_operand(reg) : areg_operand(reg);
}

AddrMode* claim(int& count, int& high, int n, int kind) {
    int s = count;
    int reg = rotation_register(s, n);
    AddrMode* op = register_operand(reg, kind);
    op->temp_seq = s;
    if (s > high) {
        push_temp(reg, kind);
        high = s;
    }
    count = s + 1;
    return op;
}

}  // namespace

// Same values as after a reset, so a claim made before the first reset
// behaves like one made at the start of a statement.
int data_temp_count = 0;
int addr_temp_count = 0;
int data_temp_high = INITIAL_DATA_HIGH;
int addr_temp_high = INITIAL_ADDR_HIGH;

void reset_temps() {
    data_temp_count = 0;
    addr_temp_count = 0;
    data_temp_high = INITIAL_DATA_HIGH;
    addr_temp_high = INITIAL_ADDR_HIGH;
}

AddrMode* alloc_data_temp() {
    return claim(data_temp_count, data_temp_high, DATA_TEMPS, AM_DREG);
}

AddrMode* alloc_addr_temp() {
    return claim(addr_temp_count, addr_temp_high, ADDR_TEMPS, AM_AREG);
}

// Temporaries are released in the reverse order of their claims, so the
// count simply steps back; neither the sequence number nor the high marks
// are consulted.
void release_temp(const AddrMode* op) {
    if (!op || op->kind == AM_IMM || op->kind == AM_ABS)
        return;
    if (op->kind == AM_DREG) {
        if (op->reg < DATA_TEMPS)
            data_temp_count--;
    } else if (op->reg < ADDR_TEMPS) {
        addr_temp_count--;
    }
}

// The operand's register was taken over by a newer temporary exactly when
// the rotation has since moved a full turn past its sequence number.
void restore_temp(const AddrMode* op) {
    if (!op || op->kind == AM_IMM || op->kind == AM_ABS)
        return;
    if (op->kind == AM_DREG) {
        if (op->reg < DATA_TEMPS && data_temp_high - op->temp_seq >= DATA_TEMPS) {
            pop_temp(op->reg, AM_DREG);
            data_temp_high--;
        }
    } else if (op->reg < ADDR_TEMPS && addr_temp_high - op->temp_seq >= ADDR_TEMPS) {
        pop_temp(op->reg, AM_AREG);
        addr_temp_high--;
    }
}

void push_temp(int reg, int kind) {
    emit_instruction(OP_MOVE, SZ_LONG, register_operand(reg, kind), push_operand);
}

void pop_temp(int reg, int kind) {
    emit_instruction(OP_MOVE, SZ_LONG, pop_operand, register_operand(reg, kind));
}
