// Register variables. The compiler picks them itself, once per function:
// one walk folds every expression and counts how often each candidate
// (a variable's load, a constant, an address) is used and how often as an
// address; the heaviest candidates get D3-D7 or A2-A5; the chosen registers
// are saved and the parameters, constants and addresses among them loaded;
// a second walk turns every use of a chosen candidate into its register.
#include "codegen/register_vars.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "codegen/candidate_index.h"
#include "codegen/expr_codegen.h"
#include "codegen/instructions.h"
#include "codegen/temporaries.h"
#include "driver/pools.h"
#include "optimize/optimize.h"
#include "optimize/register_cost.h"
#include "expressions/folding.h"

RegCandidate* candidates;
int saved_register_mask;

namespace {

constexpr int FIRST_DATA_REG = 3, LAST_DATA_REG = 7;
constexpr int FIRST_ADDR_REG = 10, LAST_ADDR_REG = 13;

bool is_frame_load(const ExprNode* node) {
    return is_lvalue(node) && node->left && node->left->kind == EX_FRAME_ADDRESS;
}

constexpr bool leaf_candidate_kind(int kind) {
    return kind == EX_CONSTANT || kind == EX_LABEL_ADDRESS || kind == EX_NAME_ADDRESS ||
           kind == EX_FRAME_ADDRESS;
}

// The two-operand kinds whose operands are both counted and rewritten as
// plain values. EX_CALL and the additive kinds are handled by themselves.
constexpr bool value_pair_kind(int kind) {
    return kind == EX_SEQUENCE || (kind >= EX_MUL && kind <= EX_NE) ||
           (kind >= EX_MUL_ASSIGN && kind <= EX_OR_ASSIGN) || (kind >= EX_LT && kind <= EX_XOR) ||
           (kind >= EX_UMUL && kind <= EX_ULT);
}

constexpr bool single_operand_kind(int kind) {
    return kind == EX_NEG || kind == EX_NOT || kind == EX_COMPL || kind == EX_POSTINC ||
           kind == EX_POSTDEC;
}

constexpr bool additive_kind(int kind) {
    return kind == EX_ADD || kind == EX_SUB || kind == EX_ADD_ASSIGN || kind == EX_SUB_ASSIGN;
}

// The classes above for every kind, looked up once per node by the walks
// below instead of tested range by range. No kind lies outside the table.
enum KindClass : unsigned char {
    KC_LEAF_CANDIDATE = 1,
    KC_VALUE_PAIR = 2,
    KC_SINGLE_OPERAND = 4,
    KC_ADDITIVE = 8,
};
constexpr int KIND_TABLE_SIZE = 64;

constexpr std::array<unsigned char, KIND_TABLE_SIZE> kind_class_table() {
    std::array<unsigned char, KIND_TABLE_SIZE> table{};
    for (int kind = 0; kind < KIND_TABLE_SIZE; kind++)
        table[kind] = static_cast<unsigned char>((leaf_candidate_kind(kind) ? KC_LEAF_CANDIDATE : 0) |
                                                 (value_pair_kind(kind) ? KC_VALUE_PAIR : 0) |
                                                 (single_operand_kind(kind) ? KC_SINGLE_OPERAND : 0) |
                                                 (additive_kind(kind) ? KC_ADDITIVE : 0));
    return table;
}
constexpr std::array<unsigned char, KIND_TABLE_SIZE> kind_classes = kind_class_table();
static_assert(EX_ULT < KIND_TABLE_SIZE, "every kind has its entry");

inline bool kind_in(int kind, unsigned mask) {
    return static_cast<unsigned>(kind) < KIND_TABLE_SIZE && (kind_classes[kind] & mask) != 0;
}
inline bool is_leaf_candidate_kind(int kind) { return kind_in(kind, KC_LEAF_CANDIDATE); }
inline bool is_value_pair_kind(int kind) { return kind_in(kind, KC_VALUE_PAIR); }
inline bool is_single_operand_kind(int kind) { return kind_in(kind, KC_SINGLE_OPERAND); }
inline bool is_additive_kind(int kind) { return kind_in(kind, KC_ADDITIVE); }

// The candidate's private copy of the first node met. A variable's copy
// also gets its own frame-address node, so that rewriting the tree later
// can never change what the copy stands for.
ExprNode* copy_node(const ExprNode* node) {
    ExprNode* copy = pool_new<ExprNode>();
    *copy = *node;
    if (is_frame_load(node)) {
        copy->left = pool_new<ExprNode>();
        *copy->left = *node->left;
    }
    return copy;
}

// What one use counts: 1, and with -O four times as much per loop around
// it (up to three loops), so that the registers go where the code runs
// most often.
int use_weight = 1;

RegCandidate* record(ExprNode* node, bool in_address, bool* made) {
    RegCandidate* c = find_candidate(node);
    *made = c == nullptr;
    if (c) {
        c->use_count += use_weight;
        if (in_address) c->address_count += use_weight;
        return c;
    }
    c = pool_new<RegCandidate>();
    c->expr = copy_node(node);
    c->use_count = use_weight;
    c->address_count = in_address ? use_weight : 0;
    c->reg = -1;
    c->next = candidates;
    candidates = c;
    index_candidate(c);
    return c;
}

// A variable read or written: its load is the candidate, unless its
// address is used too, in which case the use counts for the address.
void count_variable(ExprNode* load, bool in_address) {
    bool made;
    RegCandidate* c = record(load, in_address, &made);
    if (made && find_candidate(load->left)) c->address_taken = 1;
    if (c->address_taken) count_uses(load->left, true);
}

// The walk shared by counting and rewriting: the expression slots of each
// statement in a fixed order, case groups included. The visit is a
// parameter of the template, so that each walk calls its own directly.
// The weight of the uses inside a loop (see use_weight).
int loop_weight() { return optimize_enabled && use_weight < 64 ? use_weight * 4 : use_weight; }

template <void (*visit)(ExprNode** slot)>
void walk(Statement* list) {
    for (Statement* s = list; s; s = s->next) {
        int outer = use_weight;
        switch (s->kind) {
        case ST_EXPRESSION:
        case ST_RETURN:
            visit(&s->expr);
            break;
        case ST_WHILE:
        case ST_DO:
            use_weight = loop_weight();
            visit(&s->expr);
            walk<visit>(s->body);
            use_weight = outer;
            break;
        case ST_SWITCH:
            visit(&s->expr);
            walk<visit>(s->body);
            break;
        case ST_FOR:
            visit(&s->aux_expr);
            use_weight = loop_weight();
            visit(&s->expr);
            walk<visit>(s->body);
            visit(&s->alt_expr);
            use_weight = outer;
            break;
        case ST_IF:
            visit(&s->expr);
            walk<visit>(s->body);
            walk<visit>(s->alt);
            break;
        case ST_CASE:
            walk<visit>(s->body);
            break;
        default:
            break;
        }
    }
}

void process_slot(ExprNode** slot) {
    if (!*slot) return;
    simplify_expression(slot);
    count_uses(*slot, false);
}

void rewrite_slot(ExprNode** slot) { rewrite_uses(*slot); }

AddrMode* register_operand(int reg) {
    return reg <= LAST_DATA_REG ? dreg_operand(reg) : areg_operand(reg - 8);
}

// Parameters, constants and addresses start in their registers; a local
// variable's register starts undefined, as its stack slot would.
bool needs_initial_load(const RegCandidate* c) {
    return !is_lvalue(c->expr) || node_value(c->expr->left) > 0;
}

void emit_initial_loads() {
    for (RegCandidate* c = candidates; c; c = c->next) {
        if (c->reg == -1 || !needs_initial_load(c)) continue;
        reset_temps();
        AddrMode* op = gen_expr(c->expr, 15, SZ_LONG);
        if (!op) continue;
        emit_instruction(OP_MOVE, SZ_LONG, op, register_operand(c->reg));
        release_temp(op);
    }
}

void become_register(ExprNode* node, int reg) {
    node->kind = EX_REGISTER;
    node->value = reg;
}

}  // namespace

bool equal_expr(const ExprNode* x, const ExprNode* y) {
    while (x && y && x->kind == y->kind) {
        switch (x->kind) {
        case EX_CONSTANT:
        case EX_LABEL_ADDRESS:
        case EX_FRAME_ADDRESS:
            return node_value(x) == node_value(y);
        case EX_NAME_ADDRESS:
            return x->name == y->name || (x->name && y->name && strcmp(x->name, y->name) == 0);
        case EX_LOAD_BYTE:
        case EX_LOAD_WORD:
        case EX_LOAD_LONG:
            x = x->left;
            y = y->left;
            continue;
        default:
            return false;
        }
    }
    return false;
}

RegCandidate* find_candidate(const ExprNode* node) { return indexed_candidate(node); }

RegCandidate* record_use(ExprNode* node, bool in_address) {
    bool made;
    return record(node, in_address, &made);
}

RegCandidate* mark_address_taken(const ExprNode* address) {
    if (!address || address->kind != EX_FRAME_ADDRESS) return nullptr;
    RegCandidate* c = newest_load_of(node_value(address));
    if (!c || c->address_taken) return nullptr;
    c->address_taken = 1;
    return c;
}

void count_uses(ExprNode* node, bool in_address) {
    // The last operand of each node is reached by looping, so long operand
    // chains (argument lists, comma sequences) cost no host stack.
    while (node) {
        int kind = node->kind;
        if (kind == EX_CONSTANT || kind == EX_LABEL_ADDRESS || kind == EX_NAME_ADDRESS) {
            record_use(node, in_address);
            return;
        }
        if (kind == EX_FRAME_ADDRESS) {
            RegCandidate* v = mark_address_taken(node);
            RegCandidate* c = record_use(node, in_address);
            if (v) c->use_count = c->address_count = c->address_count + v->use_count;
            return;
        }
        if (is_lvalue(node)) {
            if (is_frame_load(node)) {
                count_variable(node, in_address);
                return;
            }
            node = node->left;
            in_address = true;
        } else if (is_single_operand_kind(kind)) {
            node = node->left;
        } else if (is_additive_kind(kind)) {
            count_uses(node->left, in_address);
            node = node->right;
        } else if (kind == EX_CALL) {
            count_uses(node->left, true);
            node = node->right;
            in_address = false;
        } else if (is_value_pair_kind(kind)) {
            count_uses(node->left, false);
            node = node->right;
            in_address = false;
        } else {
            return;  // EX_REGISTER, and no other kind is ever built
        }
    }
}

void collect_uses(Statement* statements) { walk<process_slot>(statements); }

void exclude_mixed_width_loads() {
    for (RegCandidate* c = candidates; c; c = c->next) {
        if (!is_frame_load(c->expr)) continue;
        for (int kind = EX_LOAD_BYTE; kind <= EX_LOAD_LONG; kind++) {
            ExprNode other = *c->expr;
            other.kind = static_cast<ExprKind>(kind);
            if (kind != c->expr->kind && find_candidate(&other)) {
                c->address_taken = 1;
                break;
            }
        }
    }
}

int candidate_weight(const RegCandidate* c) {
    if (c->address_taken) return 0;
    const ExprNode* e = c->expr;
    if (e->kind == EX_CONSTANT && node_value(e) >= 0 && node_value(e) <= 15) return 0;
    if (is_lvalue(e)) return 2 * c->use_count;
    return c->use_count;
}

void order_candidates() {
    // Heaviest first; equal weights keep their list order (later first use
    // first), as repeated exchanges of lighter-before-heavier neighbours do.
    // Each weight is computed once; the array is kept from function to
    // function.
    struct Weighted {
        int weight;
        RegCandidate* candidate;
    };
    static std::vector<Weighted> order;
    order.clear();
    for (RegCandidate* c = candidates; c; c = c->next) order.push_back({candidate_weight(c), c});
    auto heavier = [](const Weighted& a, const Weighted& b) { return a.weight > b.weight; };
    if (order.size() <= 32) {
        // A short list is sorted in place, stably, without the merge
        // sort's buffer.
        for (size_t i = 1; i < order.size(); i++) {
            Weighted moved = order[i];
            size_t j = i;
            for (; j > 0 && heavier(moved, order[j - 1]); j--) order[j] = order[j - 1];
            order[j] = moved;
        }
    } else {
        std::stable_sort(order.begin(), order.end(), heavier);
    }
    candidates = nullptr;
    for (size_t i = order.size(); i-- > 0;) {
        order[i].candidate->next = candidates;
        candidates = order[i].candidate;
    }
}

// With -O, a constant or an address that is not a variable's: used only
// in addresses, a constant is a displacement there, which no register
// beats; an address used as one costs a move into an address register at
// each use from a data register, where the immediate costs nothing.
bool address_pays_in_register(const RegCandidate* c, bool gets_address_register) {
    if (is_lvalue(c->expr)) return true;
    if (c->expr->kind == EX_CONSTANT) return c->address_count < c->use_count;
    return gets_address_register || c->address_count == 0;
}

// Set for a function without loops compiled with -O: its candidates are
// weighed by what a register saves there (register_cost.cpp).
bool frugal_choice = false;

void choose_registers() {
    int chosen = 0;
    int d = FIRST_DATA_REG;
    int a = FIRST_ADDR_REG;
    int save_mask = 0;
    saved_register_mask = 0;
    for (RegCandidate* c = candidates; c; c = c->next) {
        c->reg = -1;
        if (candidate_weight(c) <= 2) continue;
        // A char or short in a data register keeps all 32 bits, which
        // programs may see: those keep the plain choice.
        bool narrow = c->expr->kind == EX_LOAD_BYTE || c->expr->kind == EX_LOAD_WORD;
        if (frugal_choice && !narrow && !worth_register_without_loops(c->address_count, chosen))
            continue;
        // A byte value never goes to an address register: a 68000 has no
        // byte operations on them.
        bool byte_value = c->expr->kind == EX_LOAD_BYTE;
        bool as_address = c->address_count > c->use_count / 4;
        if (optimize_enabled && !address_pays_in_register(c, as_address && a <= LAST_ADDR_REG))
            continue;
        if (as_address && a <= LAST_ADDR_REG && !byte_value)
            c->reg = a++;
        else if (d <= LAST_DATA_REG)
            c->reg = d++;
        if (c->reg != -1) {
            chosen++;
            save_mask |= 1 << (15 - c->reg);
            saved_register_mask |= 1 << c->reg;
        }
    }
    // The push uses the predecrement form, whose mask runs from D0 at bit
    // 15 down to A7 at bit 0; the restore mask runs the other way.
    if (saved_register_mask != 0)
        emit_instruction(OP_MOVEM, SZ_LONG, mask_operand(save_mask), push_operand);
    emit_initial_loads();
}

void rewrite_uses(ExprNode* node) {
    while (node) {
        int kind = node->kind;
        if (is_leaf_candidate_kind(kind) || is_lvalue(node)) {
            RegCandidate* c = find_candidate(node);
            if (c && c->reg != -1) {
                become_register(node, c->reg);
                return;
            }
            if (!is_lvalue(node)) return;
            node = node->left;
        } else if (is_single_operand_kind(kind)) {
            node = node->left;
        } else if (kind == EX_CALL || is_additive_kind(kind) || is_value_pair_kind(kind)) {
            rewrite_uses(node->left);
            node = node->right;
        } else {
            return;
        }
    }
}

void rewrite_statements(Statement* statements) { walk<rewrite_slot>(statements); }

void reset_register_vars() {
    use_weight = 1;
    candidates = nullptr;
    saved_register_mask = 0;
    clear_candidate_index();
}

void assign_register_variables(Statement* statements) {
    candidates = nullptr;
    clear_candidate_index();
    frugal_choice = optimize_enabled && !has_loop(statements);
    use_weight = 1;
    collect_uses(statements);
    exclude_mixed_width_loads();
    order_candidates();
    choose_registers();
    rewrite_statements(statements);
}
