// The optimizer's view of a function: its labels, what each instruction
// reads and writes, and the edits that keep the list linked.
#include "optimize/flow.h"
#include "optimize/rules.h"
#include <algorithm>
#include <cstring>
#include "driver/pools.h"
#include "optimize/results.h"


namespace {

int optimizer_labels = 0;
// The first label taken for the function before its first map (the
// copies of inlined bodies), or -1: the maps' own range starts there.
int own_label_floor = -1;

// Every label leaf under a constant expression (a sum may hold one); the
// leaves in line, the sums apart.
void count_sum_labels(const ExprNode* node, int delta);
[[gnu::always_inline]] inline void count_expr_labels(const ExprNode* node, int delta) {
    if (!node) return;
    switch (node->kind) {
    case EX_LABEL_ADDRESS: count_label_use(node_value(node), delta); break;
    case EX_ADD: case EX_SUB: case EX_NEG: count_sum_labels(node, delta); break;
    default: break;
    }
}
void count_sum_labels(const ExprNode* node, int delta) {
    count_expr_labels(node->left, delta);
    if (node->kind != EX_NEG) count_expr_labels(node->right, delta);
}

// Only the kinds whose constant slot is their own: the other kinds may
// keep a stale node there.
[[gnu::always_inline]] inline void count_operand_labels(const AddrMode* op, int delta) {
    if (!op) return;
    switch (op->kind) {
    case AM_DISP: case AM_INDEX_D: case AM_INDEX_A: case AM_PCREL: case AM_ABS: case AM_IMM:
        count_expr_labels(op->expr, delta);
        break;
    default: break;
    }
}

// Whether an operand's constant may hold a label (the kinds
// count_operand_labels looks into, with a label or a sum there).
inline bool may_name_label(const AddrMode* op) {
    if (!op || !op->expr) return false;
    switch (op->kind) {
    case AM_DISP: case AM_INDEX_D: case AM_INDEX_A: case AM_PCREL: case AM_ABS: case AM_IMM:
        switch (op->expr->kind) {
        case EX_LABEL_ADDRESS: case EX_ADD: case EX_SUB: case EX_NEG: return true;
        default: return false;
        }
    default: return false;
    }
}

}  // namespace

LabelRange code_label_range;
LabelRange own_label_range;

// The optimizer's labels lie far above the code generator's counter, so
// that the numbers of statics and literals (which the listing shows) stay
// what they are without -O. Each function may take up to 256 of them.
int take_optimizer_label() {
    int label = FIRST_OWN_LABEL + optimizer_labels++;
    int i = label - own_label_range.base;
    if (i >= 0 && i < static_cast<int>(own_label_range.where.size())) return label;
    return -1;
}
int take_label_before_map() {
    int label = FIRST_OWN_LABEL + optimizer_labels++;
    if (own_label_floor < 0) own_label_floor = label;
    return label;
}
void begin_function_labels() { own_label_floor = -1; }
void reset_optimizer() {
    optimizer_labels = 0;
    own_label_floor = -1;
    result_read_at_return = true;
    release_frame_walk();
    forget_small_bodies();
    forget_jump_bodies();
}

// Empties the range's tables to `size` entries; a table of that size
// already clears only the entries written since its last clear.
static void clear_label_range(LabelRange& range, int size) {
    if (static_cast<int>(range.where.size()) == size) {
        std::fill(range.where.begin(), range.where.begin() + range.touched, nullptr);
        std::fill(range.uses.begin(), range.uses.begin() + range.touched, 0);
    } else {
        range.where.assign(size, nullptr);
        range.uses.assign(size, 0);
    }
    range.touched = 0;
}

// One walk down the list: the label entries (and the lowest and highest
// code label) noted on the way, the uses counted by the operands that
// name a label, both once the tables have their size.
void build_label_map() {
    static std::vector<Instruction*> labels;
    static std::vector<const AddrMode*> naming;
    labels.clear();
    naming.clear();
    int low = 0, high = -1;
    for (Instruction* in = instruction_list.head; in; in = in->next) {
        if (in->opcode == OP_LABEL) {
            labels.push_back(in);
            int label = static_cast<int>(in->label);
            if (label >= FIRST_OWN_LABEL) continue;
            if (high < low) low = high = label;
            low = label < low ? label : low;
            high = label > high ? label : high;
            continue;
        }
        if (may_name_label(in->src)) naming.push_back(in->src);
        if (may_name_label(in->dst)) naming.push_back(in->dst);
    }
    code_label_range.base = low;
    code_label_range.where.assign(high >= low ? high - low + 1 : 0, nullptr);
    code_label_range.uses.assign(code_label_range.where.size(), 0);
    own_label_range.base = FIRST_OWN_LABEL + optimizer_labels;
    int before = own_label_floor >= 0 ? own_label_range.base - own_label_floor : 0;
    own_label_range.base -= before;
    clear_label_range(own_label_range, 256 + before);
    for (Instruction* in : labels) {
        LabelRange* range = label_range_of(static_cast<int>(in->label));
        int i = range->index(static_cast<int>(in->label));
        if (i >= 0) {
            range->where[i] = in;
            range->mark(i);
        }
    }
    for (const AddrMode* op : naming) count_operand_labels(op, 1);
}

static void place_label(const Instruction* in, Instruction* where) {
    LabelRange* range = label_range_of(static_cast<int>(in->label));
    int i = range->index(static_cast<int>(in->label));
    if (i >= 0) {
        range->where[i] = where;
        range->mark(i);
    }
}


int inverse_branch(int opcode) {
    switch (opcode) {
    case OP_BEQ: return OP_BNE;
    case OP_BNE: return OP_BEQ;
    case OP_BLT: return OP_BGE;
    case OP_BGE: return OP_BLT;
    case OP_BLE: return OP_BGT;
    case OP_BGT: return OP_BLE;
    case OP_BHI: return OP_BLS;
    case OP_BLS: return OP_BHI;
    case OP_BHS: return OP_BLO;
    case OP_BLO: return OP_BHS;
    default: return -1;
    }
}

void set_branch_target(Instruction* in, int label) {
    count_label_use(branch_target(in), -1);
    in->src = label_operand(label);
    count_label_use(label, 1);
}

Instruction* next_code(Instruction* in) {
    Instruction* entry = in ? in->next : nullptr;
    while (entry && entry->opcode == OP_LABEL) entry = entry->next;
    return entry;
}

bool exprs_equal(const ExprNode* a, const ExprNode* b) {
    if (a == b) return true;
    if (!a || !b || a->kind != b->kind) return false;
    switch (a->kind) {
    case EX_CONSTANT: case EX_LABEL_ADDRESS: case EX_FRAME_ADDRESS:
        return node_value(a) == node_value(b);
    case EX_NAME_ADDRESS: return a->name && b->name && strcmp(a->name, b->name) == 0;
    case EX_ADD: case EX_SUB:
        return exprs_equal(a->left, b->left) && exprs_equal(a->right, b->right);
    case EX_NEG: return exprs_equal(a->left, b->left);
    default: return false;
    }
}

bool operands_equal(const AddrMode* a, const AddrMode* b) {
    if (!a || !b || a->kind != b->kind) return false;
    switch (a->kind) {
    case AM_DREG: case AM_AREG: case AM_IND: case AM_POSTINC: case AM_PREDEC:
        return a->reg == b->reg;
    case AM_DISP: return a->reg == b->reg && exprs_equal(a->expr, b->expr);
    case AM_INDEX_D: case AM_INDEX_A:
        return a->reg == b->reg && a->index_reg == b->index_reg && exprs_equal(a->expr, b->expr);
    case AM_ABS: case AM_IMM: return exprs_equal(a->expr, b->expr);
    default: return false;
    }
}




bool names_switch_dispatcher(const Instruction* in) {
    return in->src && in->src->kind == AM_ABS && in->src->expr &&
           in->src->expr->kind == EX_NAME_ADDRESS && in->src->expr->name &&
           strcmp(in->src->expr->name, "c%switch") == 0;
}

RegEffect other_reg_effect(const Instruction* in) {
    RegEffect e{true, 0, 0};
    switch (in->opcode) {
    case OP_CLR: destination_effect(e, in->src, in->size); break;
    case OP_LEA:
        e.reads = address_regs(in->src);
        e.writes = register_bit(in->dst);
        break;
    case OP_TST: case OP_EXT: case OP_NEG: case OP_NOT: case OP_SWAP:
        e.reads = value_regs(in->src);
        break;
    case OP_JSR:
        if (is_switch_call(in)) return RegEffect{false, ALL_REGS, 0};
        e.reads = address_regs(in->src);
        e.writes = TEMP_REGS;
        break;
    case OP_RTS:
        e.reads = ALL_REGS & ~TEMP_REGS;
        if (result_read_at_return) e.reads |= dreg_bit(0);
        break;
    case OP_MOVEM:
        // A save reads its registers; a restore writes the registers of its
        // mask (in the order of D0 to A7: bit n for Dn, 8+n for An).
        e.reads = in->src && in->src->kind == AM_POSTINC ? areg_bit(7) : ALL_REGS;
        if (in->src && in->src->kind == AM_POSTINC && in->src->reg == 7 && in->dst &&
            in->dst->kind == AM_MASK)
            e.writes = static_cast<RegSet>(in->dst->mask) & ALL_REGS & ~areg_bit(7);
        break;
    // A link pushes a6 and points it at the new frame; an unlink loads a7
    // from a6 and a6 from the stack: a6 holds another value after either,
    // and so does a7 after an unlink.
    case OP_LINK: case OP_UNLK:
        e.reads = areg_bit(6) | areg_bit(7);
        e.writes = in->opcode == OP_LINK ? areg_bit(6) : areg_bit(6) | areg_bit(7);
        break;
    default: return RegEffect{false, ALL_REGS, 0};
    }
    return e;
}

namespace {

// The labels a liveness walk has passed, with the registers it was
// looking for there: a path that comes back to a label with no register
// it did not already follow from there finds nothing new.
struct Visit {
    const Instruction* label;
    RegSet regs;
};

bool seen_before(std::vector<Visit>& visits, const Instruction* label, RegSet regs) {
    for (Visit& v : visits) {
        if (v.label != label) continue;
        if ((regs & ~v.regs) == 0) return true;
        v.regs |= regs;
        return false;
    }
    visits.push_back({label, regs});
    return false;
}

bool dead_from(const Instruction* p, RegSet regs, int& budget, int depth, std::vector<Visit>& visits);

// The switch dispatcher reads the value in d0 and the table after the call
// (through the return address) and goes to one of the table's labels; it
// never comes back. Each of those labels must find the registers dead.
bool dead_after_switch(const Instruction* call, RegSet regs, int& budget, int depth,
                       std::vector<Visit>& visits) {
    if (regs & (dreg_bit(0) | areg_bit(7)) || depth > 16) return false;
    const Instruction* entry = call->next;
    for (; entry && entry->opcode == OP_DC; entry = entry->next) {
        for (const AddrMode* op : {entry->src, entry->dst}) {
            if (!op || op->kind != AM_ABS || !op->expr || op->expr->kind != EX_LABEL_ADDRESS) continue;
            const Instruction* target = label_entry(node_value(op->expr));
            if (!target || !dead_from(target, regs, budget, depth + 1, visits)) return false;
        }
    }
    return true;
}

// Follows the fall-through, every branch and every target; gives up (not
// dead) at the end of the list, at what it does not know, or when the
// walk grows long.
bool dead_from(const Instruction* p, RegSet regs, int& budget, int depth, std::vector<Visit>& visits) {
    while (p) {
        if (--budget < 0) return false;
        // A move first: most entries are.
        if (p->opcode == OP_MOVE || p->opcode == OP_MOVEQ) {
            RegEffect e = reg_effect(p);
            if (e.reads & regs) return false;
            regs &= ~e.writes;
            if (!regs) return true;
            p = p->next;
            continue;
        }
        if (p->opcode == OP_LABEL) {
            if (seen_before(visits, p, regs)) return true;
            p = p->next;
            continue;
        }
        if (is_branch(p->opcode)) {
            const Instruction* target = label_entry(branch_target(p));
            if (!target) return false;
            if (p->opcode == OP_BRA) {
                p = target;
                continue;
            }
            if (depth > 16 || !dead_from(target, regs, budget, depth + 1, visits)) return false;
            p = p->next;
            continue;
        }
        if (is_switch_call(p)) return dead_after_switch(p, regs, budget, depth, visits);
        RegEffect e = reg_effect(p);
        if (!e.known || (e.reads & regs)) return false;
        if (p->opcode == OP_RTS) return true;
        regs &= ~e.writes;
        if (!regs) return true;
        p = p->next;
    }
    return false;
}

}  // namespace

bool dead_after(const Instruction* in, RegSet regs) {
    int budget = 300;
    static std::vector<Visit> visits;  // kept from call to call: no allocation
    visits.clear();
    return dead_from(in->next, regs, budget, 0, visits);
}

// Whether the flags set by `in` are read before all four are set again.
// Walks the code after it through labels and `bra`s; a conditional branch
// or anything unknown counts as a reader, and so does a long walk.
bool flags_unread_after(const Instruction* in) {
    int steps = 0;
    for (const Instruction* e = in->next; e && ++steps < 64; e = e->next) {
        switch (e->opcode) {
        // A label only joins other paths; a `bra` goes on at its target.
        case OP_LABEL: continue;
        case OP_BRA:
            e = label_entry(branch_target(e));
            if (!e) return false;
            continue;
        case OP_JSR: case OP_RTS: case OP_MOVEQ: case OP_CMP: case OP_CMPI: case OP_TST:
        case OP_CLR: case OP_AND: case OP_OR: case OP_EOR: case OP_NEG: case OP_NOT:
        case OP_EXT: case OP_SWAP: case OP_MULS: case OP_MULU: case OP_DIVS: case OP_DIVU:
        case OP_ASL: case OP_ASR:
            return true;
        case OP_MOVE: case OP_ADD: case OP_SUB:
            if (e->dst && e->dst->kind == AM_AREG) continue;
            return true;
        case OP_LEA: case OP_LINK: case OP_UNLK: case OP_MOVEM: continue;
        default: return false;
        }
    }
    return false;
}

void unlink_instruction(Instruction* in) {
    if (in->opcode == OP_LABEL) {
        place_label(in, nullptr);
    } else {
        count_operand_labels(in->src, -1);
        count_operand_labels(in->dst, -1);
    }
    if (in->prev) in->prev->next = in->next;
    else instruction_list.head = in->next;
    if (in->next) in->next->prev = in->prev;
    else instruction_list.tail = in->prev;
}

static void note_inserted(Instruction* entry) {
    if (entry->opcode == OP_LABEL) {
        place_label(entry, entry);
    } else {
        count_operand_labels(entry->src, 1);
        count_operand_labels(entry->dst, 1);
    }
}

Instruction* insert_after(Instruction* at, Instruction* entry) {
    entry->prev = at;
    entry->next = at->next;
    if (at->next) at->next->prev = entry;
    else instruction_list.tail = entry;
    at->next = entry;
    note_inserted(entry);
    return entry;
}

Instruction* insert_before(Instruction* at, Instruction* entry) {
    if (at->prev) return insert_after(at->prev, entry);
    entry->prev = nullptr;
    entry->next = at;
    at->prev = entry;
    instruction_list.head = entry;
    note_inserted(entry);
    return entry;
}

Instruction* copy_instruction(const Instruction* in) {
    Instruction* entry = pool_new<Instruction>();
    entry->opcode = in->opcode;
    entry->size = in->size;
    if (in->opcode == OP_LABEL) {
        entry->label = in->label;
    } else {
        entry->src = copy_operand(in->src);
        entry->dst = copy_operand(in->dst);
    }
    return entry;
}

bool plain_expr(const ExprNode* e, int depth) {
    if (!e || depth > 8) return false;
    switch (e->kind) {
    case EX_CONSTANT: case EX_LABEL_ADDRESS: return true;
    case EX_NAME_ADDRESS: return e->name != nullptr;
    case EX_ADD: case EX_SUB: return plain_expr(e->left, depth + 1) && plain_expr(e->right, depth + 1);
    default: return false;
    }
}

// A constant of leaves and sums copied: into the pool when `nodes` is
// null, else into the storage given.
static ExprNode* copy_kept_expr(const ExprNode* e, std::deque<ExprNode>* nodes, std::deque<std::string>* names) {
    ExprNode* node;
    if (!nodes) {
        node = new_value_node(e->kind, 0);
    } else {
        nodes->push_back(ExprNode{});
        node = &nodes->back();
        node->kind = e->kind;
    }
    if (e->kind == EX_ADD || e->kind == EX_SUB) {
        node->left = copy_kept_expr(e->left, nodes, names);
        node->right = copy_kept_expr(e->right, nodes, names);
    } else if (e->kind == EX_NAME_ADDRESS) {
        if (!nodes) {
            node->name = e->name;
        } else {
            names->push_back(e->name);
            node->name = names->back().c_str();
        }
    } else {
        node->value = e->value;
    }
    return node;
}

AddrMode keep_operand(const AddrMode* op, std::deque<ExprNode>* nodes, std::deque<std::string>* names) {
    AddrMode copy = *op;
    copy.scratch = 0;
    copy.temp_seq = 0;
    if (owns_expr(op)) copy.expr = copy_kept_expr(op->expr, nodes, names);
    return copy;
}

AddrMode* pool_copy_of_kept(const AddrMode* op) {
    AddrMode* copy = copy_operand(op);
    if (owns_expr(op)) copy->expr = copy_kept_expr(op->expr, nullptr, nullptr);
    return copy;
}

Instruction* new_label_entry(int label) {
    Instruction* entry = pool_new<Instruction>();
    entry->opcode = OP_LABEL;
    entry->label = label;
    return entry;
}

Instruction* new_code_entry(int opcode, int size, AddrMode* src, AddrMode* dst) {
    Instruction* entry = pool_new<Instruction>();
    entry->opcode = static_cast<Opcode>(opcode);
    entry->size = static_cast<int16_t>(size);
    entry->src = src;
    entry->dst = dst;
    return entry;
}
