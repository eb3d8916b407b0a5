// Temporary registers. There is no map of which register holds what: each
// kind of temporary is a stack of sequence numbers, and the register follows
// from the number (D0 D1 D2 D0 ..., A0 A1 A0 ...). The high marks remember
// how far the rotation has gone; a claim beyond the mark lands on a register
// that an older, still live temporary occupies, so that older value is pushed
// first and popped back by restore_temp just before its owner uses it again.
//
// The saves of both kinds share the machine stack. Owners use their values
// again in the reverse order of evaluation, so the saves made at once before
// a call go on the stack oldest first. A record of what lies on the stack
// lets a pop that still finds a newer save above its own take its value from
// where it lies and close the gap, instead of popping someone else's value.
#include "codegen/temporaries.h"

#include <cstddef>
#include <vector>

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

// The order of claims across both kinds: a claim's stamp, by kind and
// sequence number.
int claim_clock = 0;
std::vector<int> data_stamps;
std::vector<int> addr_stamps;

// The saves now on the stack, oldest first.
std::vector<SavedTemp> saved_stack;

std::vector<int>& stamps_of(int kind) { return kind == AM_DREG ? data_stamps : addr_stamps; }

void stamp_claim(int kind, int s) {
    if (s < 0)
        return;
    std::vector<int>& stamps = stamps_of(kind);
    if (static_cast<std::size_t>(s) >= stamps.size())
        stamps.resize(static_cast<std::size_t>(s) + 1, 0);
    stamps[static_cast<std::size_t>(s)] = ++claim_clock;
}

int stamp_of(int kind, int s) {
    const std::vector<int>& stamps = stamps_of(kind);
    return s >= 0 && static_cast<std::size_t>(s) < stamps.size() ? stamps[static_cast<std::size_t>(s)] : 0;
}

void save(int kind, int seq, int n) {
    push_temp(rotation_register(seq, n), kind);
    saved_stack.push_back({static_cast<int8_t>(kind), seq});
}

AddrMode* claim(int& count, int& high, int n, int kind) {
    int s = count;
    int reg = rotation_register(s, n);
    AddrMode* op = register_operand(reg, kind);
    op->temp_seq = s;
    stamp_claim(kind, s);
    if (s > high) {
        save(kind, s - n, n);
        high = s;
    }
    count = s + 1;
    return op;
}

AddrMode* stack_slot(int index) {
    AddrMode* op = areg_operand(7);
    op->kind = AM_DISP;
    op->expr = new_value_node(EX_CONSTANT, 4 * index);
    return op;
}

// Brings back the value saved `depth` slots below the top of the stack:
// it is read where it lies, the newer saves above it move down one slot,
// and the stack shrinks by the slot it leaves.
void pop_from_depth(int reg, int kind, int depth) {
    emit_instruction(OP_MOVE, SZ_LONG, stack_slot(depth), register_operand(reg, kind));
    for (int i = depth - 1; i >= 0; i--)
        emit_instruction(OP_MOVE, SZ_LONG, stack_slot(i), stack_slot(i + 1));
    emit_instruction(OP_ADD, SZ_LONG, immediate_operand(4), areg_operand(7));
}

// The pop of the value of temporary `seq`, from wherever the record finds
// it; a save the record does not know is taken from the top.
void pop_saved(int reg, int kind, int seq) {
    for (std::size_t i = saved_stack.size(); i-- > 0;) {
        if (saved_stack[i].kind != kind || saved_stack[i].seq != seq)
            continue;
        int depth = static_cast<int>(saved_stack.size() - 1 - i);
        saved_stack.erase(saved_stack.begin() + static_cast<long>(i));
        if (depth > 0) {
            pop_from_depth(reg, kind, depth);
            return;
        }
        break;
    }
    pop_temp(reg, kind);
}

// Sequence numbers of the live temporaries of one kind that are still in
// their registers: above the high mark's turn, below the count.
struct InRegister {
    int kind, n, first, last;
};

InRegister in_register(int kind, int count, int high, int n) {
    int first = high - n + 1;
    return {kind, n, first < 0 ? 0 : first, count - 1};
}

}  // namespace

// Same values as after a reset, so a claim made before the first reset
// behaves like one made at the start of a statement.
int data_temp_count = 0;
int addr_temp_count = 0;
int data_temp_high = INITIAL_DATA_HIGH;
int addr_temp_high = INITIAL_ADDR_HIGH;

void reset_temps() {
    saved_stack.clear();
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
            pop_saved(op->reg, AM_DREG, op->temp_seq);
            data_temp_high--;
        }
    } else if (op->reg < ADDR_TEMPS && addr_temp_high - op->temp_seq >= ADDR_TEMPS) {
        pop_saved(op->reg, AM_AREG, op->temp_seq);
        addr_temp_high--;
    }
}

void push_temp(int reg, int kind) {
    emit_instruction(OP_MOVE, SZ_LONG, register_operand(reg, kind), push_operand);
}

void pop_temp(int reg, int kind) {
    emit_instruction(OP_MOVE, SZ_LONG, pop_operand, register_operand(reg, kind));
}

// Every live temporary still in its register is saved, oldest first, so
// that the owners, using them again newest first, pop their own values.
// The high marks then stand as after a claim of every register.
void save_live_temporaries() {
    InRegister d = in_register(AM_DREG, data_temp_count, data_temp_high, DATA_TEMPS);
    InRegister a = in_register(AM_AREG, addr_temp_count, addr_temp_high, ADDR_TEMPS);
    while (d.first <= d.last || a.first <= a.last) {
        bool data_next = a.first > a.last ||
                         (d.first <= d.last && stamp_of(AM_DREG, d.first) < stamp_of(AM_AREG, a.first));
        InRegister& r = data_next ? d : a;
        save(r.kind, r.first, r.n);
        int& high = data_next ? data_temp_high : addr_temp_high;
        high = r.first + r.n;
        r.first++;
    }
}

TempState temp_state() {
    return {data_temp_count, addr_temp_count, data_temp_high, addr_temp_high, saved_stack};
}

void set_temp_state(const TempState& state) {
    data_temp_count = state.data_count;
    addr_temp_count = state.addr_count;
    data_temp_high = state.data_high;
    addr_temp_high = state.addr_high;
    saved_stack = state.saved;
}
