// What the registers and the flags hold, followed forward over the
// function's branches: the facts known on entry to each label are those
// that every way in agrees on.
#pragma once
#include <cstdint>
#include <vector>
#include "optimize/flow.h"

// A register is numbered 0..7 for D0..D7 and 8..15 for A0..A7 (its bit in
// a RegSet).
enum FactKind : uint8_t {
    FACT_CONSTANT = 1,   // the value `value`
    FACT_COPY = 2,       // what register `source` holds
    FACT_PLACE = 3,      // what operand `place` reads (memory or a symbol)
    FACT_SHIFT = 4,      // register `source` shifted left by `shift`
    FACT_SUM = 5,        // the same plus register `value` (an element's address)
    FACT_STORED = 6,     // memory place `place` holds the constant `value`
};

// The register number of the stored-constant facts (no register: their
// bit in `held` says the state has one).
constexpr uint8_t STORED_REG = 16;
// The `shift` of a FACT_PLACE made by a store of the register (not a
// load): the place may go unread when its reads take the register.
constexpr uint8_t PLACE_STORED = 1;

// The value of `opcode` applied to `a` and `b` (b unread for a negation
// or a not); false for an opcode other than add, subtract, and, or, eor,
// neg and not.
inline bool apply_arithmetic(int opcode, uint32_t a, uint32_t b, uint32_t* r) {
    switch (opcode) {
    case OP_ADD: case OP_ADDI: case OP_ADDQ: *r = a + b; return true;
    case OP_SUB: case OP_SUBI: case OP_SUBQ: *r = a - b; return true;
    case OP_AND: *r = a & b; return true;
    case OP_OR: *r = a | b; return true;
    case OP_EOR: *r = a ^ b; return true;
    case OP_NEG: *r = 0u - a; return true;
    case OP_NOT: *r = ~a; return true;
    default: return false;
    }
}

// A value as the low byte or word of a register reads it, sign-extended.
inline int32_t narrow(int32_t value, int size) {
    if (size == SZ_BYTE) return static_cast<int8_t>(value);
    if (size == SZ_WORD) return static_cast<int16_t>(value);
    return value;
}

// The low `size` bytes of register `reg` equal the low `size` bytes of a
// value. `deps` are the registers the value is formed from: a change of
// one of them, or of `reg`, ends the fact.
struct Fact {
    const AddrMode* place;
    int32_t value;
    RegSet deps;
    uint8_t reg;
    uint8_t kind;
    uint8_t size;
    uint8_t source;
    uint8_t shift;
};

enum FlagsKind : uint8_t {
    FLAGS_UNKNOWN = 0,
    FLAGS_KNOWN = 1,     // N Z V C are `bits`
    FLAGS_TEST = 2,      // as a test of the low `size` bytes of data register `reg`
};

constexpr uint8_t FLAG_C = 1, FLAG_V = 2, FLAG_Z = 4, FLAG_N = 8;

struct FlagsFact {
    uint8_t kind;
    uint8_t bits;
    uint8_t reg;
    uint8_t size;
};

constexpr int MAX_FACTS = 16;

// What holds at one point of the function. A point no way reaches is not
// `reached` (every fact holds there).
struct ValueState {
    bool reached;
    uint8_t count;
    FlagsFact flags;
    // At least the registers of the facts (`held`) and those with the
    // registers they are formed from (`touched`): a register outside them
    // has no fact to look at.
    RegSet held;
    RegSet touched;
    RegSet constants;  // at least the registers of the constant facts
    Fact facts[MAX_FACTS];
};

// A write of `size` bytes at `written` ends the facts of the places it
// may overlap; a call ends those of every place but the private frame.
void kill_memory(ValueState& state, const AddrMode* written, int size);
void kill_memory_at_call(ValueState& state);

// The stored constant an entry leaves in memory (a move of a known
// constant to a place, a clear of one), as a fact; false for none or when
// the state keeps as many as it may.
bool store_fact(const ValueState& state, const Instruction* in, Fact* fact);
// Before a stored constant is added: the oldest goes when the state keeps
// as many as it may.
void make_room_for_store(ValueState& state);
// The constant an add, subtract, and, or, eor, neg or not of a memory
// place holding a stored constant leaves there, from a known source.
bool stored_result(const ValueState& state, const Instruction* in, int32_t* value);
// The constant `size` bytes at memory operand `op` hold, as stored.
bool stored_constant(const ValueState& state, const AddrMode* op, int size, int32_t* value);

// The effect of one entry that is not a label or a branch.
void value_transfer(ValueState& state, const Instruction* in);
// `into` becomes what it and `from` agree on; true when it changed.
bool value_meet(ValueState& into, const ValueState& from);
void clear_values(ValueState& state);
// `to` becomes `from` (only the facts in use are copied).
void copy_values(ValueState& to, const ValueState& from);
// Whether the low `size` bytes of register `reg` already hold what
// operand `op` (a register, an immediate or a plain memory place) reads.
bool value_held(const ValueState& state, int reg, const AddrMode* op, int size);
// The constant the low `size` bytes of operand `op` hold, sign-extended.
bool constant_value(const ValueState& state, const AddrMode* op, int size, int32_t* value);
// The constant the low `size` bytes of register `reg` hold.
bool register_constant(const ValueState& state, int reg, int size, int32_t* value);
// constant_value with its quick answers inline: an immediate, and no
// stored constant or no constant in the register at all.
inline bool known_constant(const ValueState& state, const AddrMode* op, int size, int32_t* value) {
    int32_t k = 0;
    if (constant_immediate(op, &k)) {
        *value = narrow(k, size);
        return true;
    }
    if (is_plain_memory(op))
        return (state.held & (1u << STORED_REG)) && stored_constant(state, op, size, value);
    int reg = reg_number(op);
    return reg >= 0 && (state.constants & (1u << reg)) && register_constant(state, reg, size, value);
}
// Whether register `reg` holds register `source` shifted left by `shift`,
// plus register `addend` unless that is -1.
bool holds_scaled(const ValueState& state, int reg, int source, int shift, int addend);
// A register other than `reg` that holds the same, or -1.
int register_with_scaled(const ValueState& state, int reg, int source, int shift, int addend);
// The flags `in` sets, figured from the state before it, when it sets all
// four (FLAGS_UNKNOWN otherwise).
FlagsFact flags_set_by(const ValueState& state, const Instruction* in);
// Flags as known outright where the tested register holds a constant in
// the state.
FlagsFact effective_flags(const ValueState& state, const FlagsFact& flags);
// Both known, and the same.
bool flags_equal(const FlagsFact& a, const FlagsFact& b);
// Whether an entry sets all four flags (1), leaves them as they are (0),
// or does anything else with them (-1: unknown entries, branches).
int flags_action(const Instruction* in);

// Whether the frame's slots are reached only through d(a6) operands: no
// address of one is taken, a6 is not read as a value and no slot is
// indexed. Then only a write to a d(a6) place changes one (set by the
// analysis).
extern bool value_frame_private;

// The state on entry to every label of the function, iterated until it no
// longer changes (when a branch goes back; without one, the rewriting
// walk meets the ways into each label as it goes). False when the
// function is beyond the walk.
bool analyze_values();
// The state on arrival at a label entry, `cur` being what falls through
// to it; nothing is known at a label the analysis did not see. Returns
// the place of the entry after the label when `cur` is now the state the
// analysis had there (see analyzed_state), else -1.
int enter_label(ValueState& cur, const Instruction* label);
// The rewriting walk passes a branch that leaves with `cur` (at `place`
// among the analysis's entries, or -1).
void leave_by_branch(const ValueState& cur, const Instruction* branch, int place);
// A branch now goes a way the analysis did not see: its label's state
// takes in `cur`.
void add_branch_way(const ValueState& cur, const Instruction* branch);
// The state on entry to the function.
void entry_values(ValueState& state);
// The rewriting walk put label entry `label` in.
void note_new_label(Instruction* label);
// The labels of the list as the analysis found them (0) and those the
// rewriting walk put in (1); the branches, returns and jumps as the
// analysis found them, in list order (a conditional one may be a `bra`
// now); the compares and tests, in list order (the walk makes none).
// Some may no longer be in the list.
const std::vector<Instruction*>& walked_labels(int which);
const std::vector<Instruction*>& walked_exits();
const std::vector<Instruction*>& walked_tests();
// The analysis's own state before each entry, for the rewriting walk to
// follow while it walks from the same state over the same entries (from
// the place enter_label or analyzed_start gives): the state before `e` at that place, or
// null when `e` is not the entry there (any entry for a null `e`, and the
// state after the last one at the place past it).
const ValueState* analyzed_state(int place, const Instruction* e);
// The place of the first entry when the analysis kept its states (the
// rewriting walk starts from the state it started from), else -1.
int analyzed_start();

// A register source that holds a known constant and is read for the last
// time (`divs d1,d0`, d1 known to be 2) reads the constant instead
// (`divs #2,d0`): a move, add, subtract, and, or, compare, multiply or
// divide. True when it changed `in`; the entries that formed the register
// are then left to drop_constant_formers.
bool read_known_constant(Instruction* in, const ValueState& state);
// A branch about to be decided: the entry that set its flags may go after
// the walk too, when it only formed a register nothing reads.
void note_decided_flags(Instruction* branch);
// An add, subtract, and, or, eor, neg or not of a data register whose
// whole value is known, with a known source, becomes `move.l #result,dN`
// when its flags are not read; the entries that formed the register are
// then left to drop_constant_formers.
bool fold_known_result(Instruction* in, const ValueState& state);
// The opcodes whose result fold_known_result figures (arithmetic, swap,
// multiply and divide).
inline bool figured_result_opcode(int opcode) {
    switch (opcode) {
    case OP_ADD: case OP_ADDI: case OP_ADDQ: case OP_SUB: case OP_SUBI: case OP_SUBQ:
    case OP_AND: case OP_OR: case OP_EOR: case OP_NEG: case OP_NOT:
    case OP_SWAP: case OP_MULS: case OP_MULU: case OP_DIVS: case OP_DIVU: return true;
    default: return false;
    }
}
// The whole value data register holds after `in` (a multiply, a divide, a
// swap), figured from the known values before it; false when they are not
// known, or for a divide that would trap or overflow.
bool known_long_result(const ValueState& state, const Instruction* in, int32_t* value);
// A memory operand indexed by a register known to hold k, `d(aN,rK.l)`,
// becomes `d+k(aN)` when that displacement fits; true when `in` changed.
bool use_known_index(Instruction* in, const ValueState& state);
// After the rewriting walk: the entries that only formed a register read
// as a constant since go, when nothing reads the register or their flags.
void drop_constant_formers();
// The entries before `from` (it included) in its straight run that only
// form register `reg` go while nothing reads it or their flags after them.
void drop_formers(Instruction* from, int reg);

// The -O use of the facts: loads of what a register holds already go,
// branches decided by known values are made unconditional or dropped.
// True when it changed the list.
bool propagate_values();
