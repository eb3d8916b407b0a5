// Loops of the function as ranges of the list, what they change, and the
// address registers free for a pointer of the loop's own.
#include "optimize/loops.h"
#include <algorithm>
#include "optimize/rules.h"

namespace {

// The register an operand's address mode steps (postincrement or
// predecrement), or 0.
RegSet stepped_reg(const AddrMode* op) {
    if (op && (op->kind == AM_POSTINC || op->kind == AM_PREDEC)) return areg_bit(op->reg);
    return 0;
}

RegSet mask_regs_of_restore(const Instruction* in) {
    return static_cast<RegSet>(in->dst->mask) & ALL_REGS;
}

bool is_restore(const Instruction* in) {
    return in->opcode == OP_MOVEM && in->src && in->src->kind == AM_POSTINC && in->dst &&
           in->dst->kind == AM_MASK;
}

// Registers an operand names: as a value, to form an address, or stepped.
RegSet operand_names(const AddrMode* op) {
    if (!op) return 0;
    if (op->kind == AM_PCREL) return ALL_REGS;
    return value_regs(op);
}

// A label inside the loop named by anything but the loop's own branches,
// or an entry the rules do not follow.
bool loop_is_closed(const LoopRange& loop) {
    static std::vector<int> targets;  // of the branches inside, kept from call to call
    targets.clear();
    for (Instruction* in = loop.head;; in = in->next) {
        if (!in) return false;
        if (in->opcode == OP_DC || in->opcode == OP_JMP || is_switch_call(in)) return false;
        if (in->opcode != OP_LABEL && !is_branch(in->opcode) && !reg_effect(in).known)
            return false;
        if (is_branch(in->opcode)) {
            if (branch_target(in) < 0) return false;
            targets.push_back(branch_target(in));
        }
        if (in == loop.back) break;
    }
    std::sort(targets.begin(), targets.end());
    for (Instruction* in = loop.head;; in = in->next) {
        if (in->opcode == OP_LABEL) {
            int label = static_cast<int>(in->label);
            auto range = std::equal_range(targets.begin(), targets.end(), label);
            if (label_entry(label) != in || label_uses(label) != range.second - range.first)
                return false;
        }
        if (in == loop.back) break;
    }
    // The way in: the entry before the head falls through.
    Instruction* before = loop.head->prev;
    while (before && before->opcode == OP_LABEL) before = before->prev;
    if (!before) return false;
    switch (before->opcode) {
    case OP_BRA: case OP_JMP: case OP_RTS: case OP_DC: return false;
    default: return true;
    }
}

}  // namespace

RegSet regs_changed(const Instruction* in) {
    switch (in->opcode) {
    case OP_LABEL: case OP_RTS: return 0;
    case OP_MOVE: case OP_MOVEQ: case OP_LEA: case OP_ADD: case OP_ADDI: case OP_ADDQ:
    case OP_SUB: case OP_SUBI: case OP_SUBQ: case OP_MULS: case OP_MULU: case OP_DIVS:
    case OP_DIVU: case OP_AND: case OP_OR: case OP_EOR: case OP_ASL: case OP_ASR:
        return register_bit(in->dst) | stepped_reg(in->src) | stepped_reg(in->dst);
    case OP_CMP: case OP_CMPI: return stepped_reg(in->src) | stepped_reg(in->dst);
    case OP_TST: return stepped_reg(in->src);
    case OP_PEA: return areg_bit(7);
    case OP_CLR: case OP_NEG: case OP_NOT: case OP_EXT: case OP_SWAP:
        return register_bit(in->src) | stepped_reg(in->src);
    case OP_JSR: return is_switch_call(in) ? ALL_REGS : TEMP_REGS | areg_bit(7);
    case OP_LINK: case OP_UNLK: return areg_bit(6) | areg_bit(7);
    case OP_MOVEM:
        if (is_register_save(in)) return areg_bit(7);
        if (is_restore(in)) {
            const Instruction* after = next_code(const_cast<Instruction*>(in));
            if (after && (after->opcode == OP_UNLK || after->opcode == OP_RTS)) return areg_bit(7);
            return ALL_REGS;
        }
        return ALL_REGS;
    default:
        if (is_branch(in->opcode)) return 0;
        return ALL_REGS;
    }
}

RegSet loop_changes(const LoopRange& loop, bool* calls) {
    RegSet changed = 0;
    *calls = false;
    for (Instruction* in = loop.head;; in = in->next) {
        changed |= regs_changed(in);
        if (in->opcode == OP_JSR) *calls = true;
        if (in == loop.back) break;
    }
    return changed;
}

static RegSet entry_names(const Instruction* in) {
    if (in->opcode == OP_LABEL) return 0;
    if (in->opcode == OP_MOVEM) {
        if (is_register_save(in)) return saved_registers(in) | areg_bit(7);
        if (is_restore(in)) return mask_regs_of_restore(in) | areg_bit(7);
        return ALL_REGS;
    }
    return operand_names(in->src) | operand_names(in->dst) | regs_changed(in);
}

RegSet loop_names(const LoopRange& loop) {
    RegSet named = 0;
    for (Instruction* in = loop.head;; in = in->next) {
        named |= entry_names(in);
        if (in == loop.back) break;
    }
    return named;
}

namespace {

// Adds a callee-saved register to the function's save and to every
// restore; false (nothing changed) when the function has no save or more
// than one.
bool save_register(int reg) {
    Instruction* save = nullptr;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (!is_register_save(in)) continue;
        if (save) return false;
        save = in;
    }
    if (!save) return false;
    save->src = mask_operand(static_cast<int>(save->src->mask) | (1 << (15 - reg)));
    for (Instruction* in = instruction_list.head; in; in = in->next)
        if (is_restore(in)) in->dst = mask_operand(static_cast<int>(in->dst->mask) | (1 << reg));
    return true;
}

// The loops that hold a pointer in a register this pass added to the save:
// the register is read nowhere else, so a loop outside all of them may
// take it again.
struct PointerLoop {
    LoopRange loop;
    int reg;
};
std::vector<PointerLoop> saved_pointer_loops;

bool inside(const LoopRange& loop, const Instruction* entry) {
    for (const Instruction* in = loop.head;; in = in->next) {
        if (in == entry) return true;
        if (in == loop.back) return false;
    }
}

// A register saved for pointers of other loops, none of which holds this
// one, and which this loop does not name.
int reusable_areg(const LoopRange& loop, RegSet named) {
    for (int reg = 10; reg <= 13; reg++) {
        bool owned = false, clear = !(named & (1u << reg));
        for (const PointerLoop& p : saved_pointer_loops) {
            if (p.reg != reg) continue;
            owned = true;
            clear = clear && !inside(p.loop, loop.head);
        }
        if (owned && clear) return reg;
    }
    return -1;
}

RegSet function_names() {
    RegSet named = 0;
    for (Instruction* in = instruction_list.head; in; in = in->next) named |= entry_names(in);
    return named;
}

}  // namespace

int take_loop_areg(const LoopRange& loop, RegSet taken) {
    bool calls = false;
    RegSet changed = loop_changes(loop, &calls);
    RegSet named = loop_names(loop) | changed | taken;
    if (!calls) {
        for (int n = 0; n <= 1; n++) {
            RegSet bit = areg_bit(n);
            if (!(named & bit) && loop.head->prev && dead_after(loop.head->prev, bit)) return 8 + n;
        }
    }
    if (int saved = take_saved_dead_areg(loop, named); saved >= 0) return saved;
    int reg = reusable_areg(loop, named);
    if (reg < 0) {
        RegSet everywhere = function_names() | taken;
        for (int n = 2; n <= 5 && reg < 0; n++)
            if (!(everywhere & areg_bit(n))) reg = save_register(8 + n) ? 8 + n : -2;
    }
    if (reg >= 0) saved_pointer_loops.push_back({loop, reg});
    return reg < 0 ? -1 : reg;
}

namespace {

// The labels met so far on a walk down the list, by their dense index:
// the entry, its place and the walk's mark (a table kept from function to
// function). A branch to one of them goes back.
struct PlacedLabel {
    const Instruction* label;
    int position;
    unsigned walk;
};
std::vector<PlacedLabel> placed_labels;
unsigned placing_walk = 0;

void begin_placing() {
    if (static_cast<int>(placed_labels.size()) < label_index_count())
        placed_labels.resize(label_index_count(), PlacedLabel{nullptr, 0, 0});
    if (++placing_walk == 0) {
        std::fill(placed_labels.begin(), placed_labels.end(), PlacedLabel{nullptr, 0, 0});
        placing_walk = 1;
    }
}

// The place of label entry `target` if the walk has passed it, else -1.
int passed_position(const Instruction* target) {
    int i = label_index(static_cast<int>(target->label));
    if (i < 0 || placed_labels[i].walk != placing_walk) return -1;
    if (placed_labels[i].label == target) return placed_labels[i].position;
    // Two entries of one label: the place of this one, counted.
    int count = 0;
    for (const Instruction* in = instruction_list.head; in; in = in->next, count++)
        if (in == target) return count;
    return -1;
}

}  // namespace

std::vector<LoopRange> find_simple_loops() {
    begin_placing();
    // The last branch back to each label, in the order of the heads.
    struct Back {
        int head_position;
        LoopRange loop;
    };
    static std::vector<Back> backs;
    backs.clear();
    int count = 0;
    for (Instruction* in = instruction_list.head; in; in = in->next, count++) {
        if (in->opcode == OP_LABEL) {
            int i = label_index(static_cast<int>(in->label));
            if (i >= 0) placed_labels[i] = PlacedLabel{in, count, placing_walk};
            continue;
        }
        if (!is_branch(in->opcode)) continue;
        Instruction* target = label_entry(branch_target(in));
        int at = target ? passed_position(target) : -1;
        if (at >= 0 && at < count) backs.push_back({at, {target, in}});
    }
    // By the head's place, those of one head in their order (a few
    // branches: sorted in place, no buffer).
    for (std::size_t i = 1; i < backs.size(); i++) {
        Back moved = backs[i];
        std::size_t j = i;
        for (; j > 0 && backs[j - 1].head_position > moved.head_position; j--) backs[j] = backs[j - 1];
        backs[j] = moved;
    }
    std::vector<LoopRange> loops;
    for (std::size_t i = 0; i < backs.size(); i++) {
        if (i + 1 < backs.size() && backs[i + 1].loop.head == backs[i].loop.head) continue;
        if (loop_is_closed(backs[i].loop)) loops.push_back(backs[i].loop);
    }
    return loops;
}

// Element addressing in loops: an index register stepped by constants
// gets a pointer of its own stepped beside it (loop_access.cpp), a
// global's base formed once before the loop first.
void reduce_loop_indexes() {
    saved_pointer_loops.clear();
    // The heads and closing branches stay where they were: the byte walks
    // look at the same loops again.
    std::vector<LoopRange> loops = find_simple_loops();
    for (const LoopRange& loop : loops) {
        hoist_loop_addresses(loop);
        reduce_loop_accesses(loop);
        fold_loop_base(loop);
    }
    for (const LoopRange& loop : loops) rule_walk_bytes(loop);
    // Then the indexes left only counting are counted down (loop_count.cpp).
    for (const LoopRange& loop : loops) count_loop_down(loop);
}
