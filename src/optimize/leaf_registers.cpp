// A function that calls nothing keeps its register variables in scratch
// registers instead of saved ones.
#include "optimize/rules.h"
#include "optimize/flow.h"
#include <vector>

namespace {

// Register numbers 0-15 as an operand names them.
int rename(int reg, const int* to) { return to[reg] >= 0 ? to[reg] : reg; }

// The operand with its registers renamed (a copy: operands may be shared).
AddrMode* renamed(const AddrMode* op, const int* to) {
    if (!op || op->kind == AM_MASK || op->kind == AM_IMM || op->kind == AM_ABS || op->kind == AM_PCREL)
        return const_cast<AddrMode*>(op);
    AddrMode* r = copy_operand(op);
    bool data = op->kind == AM_DREG;
    int reg = rename((data ? 0 : 8) + op->reg, to);
    r->reg = static_cast<uint8_t>(reg & 7);
    if (op->kind == AM_INDEX_D) r->index_reg = static_cast<uint8_t>(rename(op->index_reg, to));
    if (op->kind == AM_INDEX_A) r->index_reg = static_cast<uint8_t>(rename(8 + op->index_reg, to) & 7);
    return r;
}

// Every register the function names in an operand; false when it calls,
// jumps through anything, or holds another movem than the save and the
// restores.
bool function_names(RegSet* named, Instruction** save, std::vector<Instruction*>& restores) {
    *named = 0;
    *save = nullptr;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (in->opcode == OP_LABEL || in->opcode == OP_DC) continue;
        if (in->opcode == OP_JSR || in->opcode == OP_JMP) return false;
        if (in->opcode == OP_MOVEM) {
            if (is_register_save(in) && !*save) *save = in;
            else if (is_register_restore(in)) restores.push_back(in);
            else return false;
            continue;
        }
        if (!reg_effect(in).known && !is_branch(in->opcode)) return false;
        for (const AddrMode* op : {in->src, in->dst}) {
            if (!op || op->kind == AM_MASK) continue;
            if (op->kind == AM_PCREL) return false;
            *named |= value_regs(op);
        }
    }
    return *save != nullptr;
}

}  // namespace

// In a function with no call, whose save (one `movem` to -(a7)) holds only
// d3-d7 and a2-a5 and whose every restore holds the same: each saved data
// register becomes d1 or d2, each saved address register a0 or a1, when
// the function never names that scratch register; the save and the
// restores go. Not when any saved register would be left (the movem would
// stay), not with a call (it changes the scratch registers), a jump or a
// movem of another kind. Runs before the frame rule, which then reads the
// parameters off a7 at the new depths.
void rule_leaf_registers() {
    // A call or a jump anywhere: nothing to do (looked for first, alone).
    for (const Instruction* in = instruction_list.head; in; in = in->next)
        if (in->opcode == OP_JSR || in->opcode == OP_JMP) return;
    RegSet named = 0;
    Instruction* save = nullptr;
    static std::vector<Instruction*> restores;
    restores.clear();
    if (!function_names(&named, &save, restores)) return;
    RegSet saved = saved_registers(save);
    if (!saved || (saved & ~0x3cf8u)) return;
    for (Instruction* r : restores)
        if ((static_cast<RegSet>(r->dst->mask) & 0xffffu) != saved) return;
    int to[16];
    for (int& t : to) t = -1;
    int free_data[2] = {1, 2}, free_addr[2] = {8, 9};
    int next_data = 0, next_addr = 0;
    for (int reg = 0; reg < 16; reg++) {
        if (!(saved & (RegSet{1} << reg))) continue;
        const int* pool = reg < 8 ? free_data : free_addr;
        int& next = reg < 8 ? next_data : next_addr;
        while (next < 2 && (named & (RegSet{1} << pool[next]))) next++;
        if (next == 2) return;
        to[reg] = pool[next++];
    }
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (in->opcode == OP_LABEL || in->opcode == OP_DC || in->opcode == OP_MOVEM) continue;
        if (in->src) in->src = renamed(in->src, to);
        if (in->dst) in->dst = renamed(in->dst, to);
    }
    unlink_instruction(save);
    for (Instruction* r : restores) unlink_instruction(r);
}
