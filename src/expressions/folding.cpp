// Constant folding. Runs over each expression tree of a function before its
// code is generated: computes what is constant, turns multiplications and
// divisions by powers of two into shifts and masks, and gathers the constant
// terms of an address computation into one constant at the top of the
// subtree, where the code generator makes it a displacement.
//
// All arithmetic is done on unsigned 32-bit values so that it wraps as the
// target's does and never meets undefined behaviour on the host.
//
// The walks recurse only where work remains after the children are done;
// a child that is the last thing visited is reached by looping, so long
// argument lists, comma chains and towers of loads cost no host stack.
#include "expressions/folding.h"

#include <cstdint>

namespace {

// Set when a hoist changes the tree: a constant other than 0 moved, or a
// sum made at the top of the subtree.
bool hoist_changed;

bool is_constant(const ExprNode* node) {
    return node && node->kind == EX_CONSTANT;
}

bool is_constant_value(const ExprNode* node, int32_t value) {
    return is_constant(node) && node_value(node) == value;
}

int32_t wrap_add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t wrap_sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t wrap_mul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

int32_t wrap_shl(int32_t a, int32_t count) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) << (static_cast<uint32_t>(count) & 31u));
}

int32_t arithmetic_shr(int32_t a, int32_t count) {
    return a >> (static_cast<uint32_t>(count) & 31u);
}

// The kinds whose only operand is `left` and which are only walked through.
bool walks_left_only(int kind) {
    return (kind >= 1 && kind <= 3) || (kind >= EX_LOAD_BYTE && kind <= EX_LOAD_LONG) ||
           kind == EX_NOT || kind == EX_COMPL || kind == EX_POSTINC || kind == EX_POSTDEC;
}

// Leaves: their slots hold plain values, never nodes.
bool is_leaf(int kind) {
    return (kind >= 4 && kind <= 10) || (kind >= 14 && kind <= 16) || kind == EX_REGISTER;
}

// Replaces `node` by the constant that a two-operand kind computes.
void fold_into(ExprNode* node, int32_t result) {
    set_value_node(node, EX_CONSTANT, result);
}

// The kinds that change something besides giving a value.
bool is_effect_kind(int kind) {
    return kind == EX_CALL || kind == EX_ASSIGN || kind == EX_POSTINC || kind == EX_POSTDEC ||
           (kind >= EX_ADD_ASSIGN && kind <= EX_OR_ASSIGN);
}

// True when evaluating the tree assigns, steps or calls anything. The left
// child is visited by recursion, bounded by the height of the tree; the
// right one by looping, so long chains cost no host stack.
bool has_effects(const ExprNode* node) {
    while (node) {
        int kind = node->kind;
        if (is_effect_kind(kind)) return true;
        if (is_leaf(kind) || kind == EX_CONSTANT) return false;
        if (walks_left_only(kind)) {
            node = node->left;
            continue;
        }
        if (has_effects(node->left)) return true;
        node = node->right;
    }
    return false;
}

// The node becomes the constant 0 that `dropped` cannot change: `dropped`
// is still evaluated, before the 0, when it has effects of its own.
void become_zero(ExprNode** slot, ExprNode* zero, ExprNode* dropped) {
    if (!has_effects(dropped)) {
        *slot = zero;
        return;
    }
    ExprNode* node = *slot;
    node->kind = EX_SEQUENCE;
    node->left = dropped;
    node->right = zero;
}

// One of the operands is a constant v, the other is not.
void simplify_multiply(ExprNode** slot) {
    ExprNode* node = *slot;
    bool constant_left = is_constant(node->left);
    ExprNode* constant = constant_left ? node->left : node->right;
    ExprNode* other = constant_left ? node->right : node->left;
    int32_t v = node_value(constant);
    if (v == 0) {
        become_zero(slot, constant, other);
    } else if (v == 1) {
        *slot = other;
    } else {
        int n = power_of_two_exponent(v);
        if (n < 0) return;
        node->left = other;
        node->right = constant;
        set_value_node(constant, EX_CONSTANT, n);
        node->kind = EX_SHL;
    }
}

void simplify_add_sub(ExprNode** slot) {
    ExprNode* node = *slot;
    if (is_constant(node->left) && is_constant(node->right)) {
        fold_constants(slot);
    } else if (is_constant_value(node->left, 0)) {
        if (node->kind == EX_ADD) {
            *slot = node->right;
        } else {
            node->kind = EX_NEG;
            node->left = node->right;
            node->right = nullptr;
        }
    } else if (is_constant(node->left)) {
        // A constant other than 0 on the left stays.
    } else if (is_constant_value(node->right, 0)) {
        *slot = node->left;
    }
}

void simplify_divide(ExprNode** slot) {
    ExprNode* node = *slot;
    bool left_constant = is_constant(node->left);
    bool right_constant = is_constant(node->right);
    if (left_constant && right_constant) {
        fold_constants(slot);
    } else if (left_constant) {
        if (node_value(node->left) == 0) become_zero(slot, node->left, node->right);
    } else if (right_constant) {
        int32_t v = node_value(node->right);
        if (v == 1) {
            *slot = node->left;
        } else {
            int n = power_of_two_exponent(v);
            if (n < 0) return;
            set_value_node(node->right, EX_CONSTANT, n);
            node->kind = EX_SHR;
        }
    }
}

void simplify_remainder(ExprNode* node) {
    if (!is_constant(node->right) || is_constant(node->left)) return;
    int n = power_of_two_exponent(node_value(node->right));
    if (n < 0) return;
    set_value_node(node->right, EX_CONSTANT, low_bit_mask(n));
    node->kind = EX_AND;
}

// The rewrite of a node whose children have been simplified.
void rewrite_after_children(ExprNode** slot) {
    ExprNode* node = *slot;
    switch (node->kind) {
    case EX_NEG:
        if (is_constant(node->left)) fold_into(node, wrap_sub(0, node_value(node->left)));
        break;
    case EX_ADD:
    case EX_SUB:
        simplify_add_sub(slot);
        break;
    case EX_MUL:
        if (is_constant(node->left) && is_constant(node->right))
            fold_constants(slot);
        else if (is_constant(node->left) || is_constant(node->right))
            simplify_multiply(slot);
        break;
    case EX_DIV:
        simplify_divide(slot);
        break;
    case EX_MOD:
        simplify_remainder(node);
        break;
    default:  // shifts and the bitwise operators
        if (is_constant(node->left) && is_constant(node->right)) fold_constants(slot);
        break;
    }
}

bool rewrites_after_children(int kind) {
    switch (kind) {
    case EX_NEG: case EX_ADD: case EX_SUB: case EX_MUL: case EX_DIV: case EX_MOD:
    case EX_SHL: case EX_SHR: case EX_AND: case EX_OR: case EX_XOR:
        return true;
    default:
        return false;
    }
}

// The kinds for which extract_constant hoists inside both operands, and
// inside the left operand only.
bool hoists_in_both(int kind) {
    switch (kind) {
    case EX_SEQUENCE: case EX_CALL: case EX_MOD: case EX_DIV: case EX_SHR: case EX_ASSIGN:
    case EX_ADD_ASSIGN: case EX_SUB_ASSIGN: case EX_MUL_ASSIGN: case EX_DIV_ASSIGN:
    case EX_MOD_ASSIGN: case EX_AND_ASSIGN: case EX_OR_ASSIGN:
    case EX_AND: case EX_OR: case EX_LOGAND: case EX_LOGOR: case EX_XOR:
        return true;
    default:
        return false;
    }
}

bool hoists_in_left(int kind) {
    return (kind >= EX_LOAD_BYTE && kind <= EX_LOAD_LONG) || kind == EX_NOT || kind == EX_COMPL;
}

// Kinds whose extract_constant always gives 0: hoisting in a slot that
// holds one of them only works inside it and never wraps it.
bool extracts_nothing(int kind) {
    switch (kind) {
    case EX_CONSTANT: case EX_ADD: case EX_SUB: case EX_MUL: case EX_SHL: case EX_NEG:
        return false;
    default:
        return true;
    }
}

}  // namespace

int power_of_two_exponent(int32_t v) {
    if (v < 2) return -1;
    uint32_t u = static_cast<uint32_t>(v);
    if ((u & (u - 1)) != 0) return -1;
    int n = 0;
    while (u > 1) {
        u >>= 1;
        n++;
    }
    return n <= 30 ? n : -1;
}

int32_t low_bit_mask(int n) {
    if (n <= 0) return 0;
    if (n >= 32) return -1;
    return static_cast<int32_t>((static_cast<uint32_t>(1) << n) - 1u);
}

void fold_constants(ExprNode** slot) {
    ExprNode* node = *slot;
    int32_t a = node_value(node->left);
    int32_t b = node_value(node->right);
    switch (node->kind) {
    case EX_ADD: fold_into(node, wrap_add(a, b)); break;
    case EX_SUB: fold_into(node, wrap_sub(a, b)); break;
    case EX_MUL: fold_into(node, wrap_mul(a, b)); break;
    case EX_DIV:
        // A zero divisor and the one quotient that overflows are left for
        // run time; the host never computes them.
        if (b == 0 || (a == INT32_MIN && b == -1)) return;
        fold_into(node, a / b);
        break;
    case EX_SHL: fold_into(node, wrap_shl(a, b)); break;
    case EX_SHR: fold_into(node, arithmetic_shr(a, b)); break;
    case EX_AND: fold_into(node, a & b); break;
    case EX_OR: fold_into(node, a | b); break;
    case EX_XOR: fold_into(node, a ^ b); break;
    default: break;  // the remainder among them
    }
}

void simplify(ExprNode** slot) {
    for (;;) {
        ExprNode* node = *slot;
        if (!node || node->kind > EX_POSTDEC || node->kind < 0 || is_leaf(node->kind)) return;
        if (walks_left_only(node->kind)) {
            slot = &node->left;
            continue;
        }
        if (node->kind == EX_NEG) {
            simplify(&node->left);
            rewrite_after_children(slot);
            return;
        }
        if (rewrites_after_children(node->kind)) {
            simplify(&node->left);
            simplify(&node->right);
            rewrite_after_children(slot);
            return;
        }
        // Walked through: both operands, the second one by looping.
        simplify(&node->left);
        slot = &node->right;
    }
}

int32_t extract_constant(ExprNode* node) {
    for (;;) {
        if (!node) return 0;
        ExprNode** last;
        switch (node->kind) {
        case EX_CONSTANT: {
            int32_t v = node_value(node);
            set_value_node(node, EX_CONSTANT, 0);
            if (v != 0) hoist_changed = true;
            return v;
        }
        case EX_ADD:
            return wrap_add(extract_constant(node->left), extract_constant(node->right));
        case EX_SUB:
            return wrap_sub(extract_constant(node->left), extract_constant(node->right));
        case EX_MUL:
            if (is_constant(node->left))
                return wrap_mul(extract_constant(node->right), node_value(node->left));
            if (is_constant(node->right))
                return wrap_mul(extract_constant(node->left), node_value(node->right));
            return 0;
        case EX_SHL:
            if (is_constant(node->right))
                return wrap_shl(extract_constant(node->left), node_value(node->right));
            return 0;
        case EX_NEG:
            return wrap_sub(0, extract_constant(node->left));
        default:
            if (hoists_in_both(node->kind)) {
                hoist_constant(&node->left);
                last = &node->right;
            } else if (hoists_in_left(node->kind)) {
                last = &node->left;
            } else {
                return 0;  // nothing below is moved
            }
            break;
        }
        // The last hoist of this node: when its slot holds a kind that
        // yields nothing, hoisting there is extracting there, so loop.
        ExprNode* next = *last;
        if (next && extracts_nothing(next->kind)) {
            node = next;
            continue;
        }
        hoist_constant(last);
        return 0;
    }
}

void hoist_constant(ExprNode** slot) {
    ExprNode* node = *slot;
    if (!node) return;
    if (node->kind == EX_ADD || node->kind == EX_SUB) {
        bool add = node->kind == EX_ADD;
        if (is_constant(node->left)) {
            int32_t c = extract_constant(node->right);
            int32_t v = node_value(node->left);
            set_value_node(node->left, EX_CONSTANT, add ? wrap_add(v, c) : wrap_sub(v, c));
            if (c != 0) hoist_changed = true;
            return;
        }
        if (is_constant(node->right)) {
            int32_t c = extract_constant(node->left);
            int32_t v = node_value(node->right);
            set_value_node(node->right, EX_CONSTANT, add ? wrap_add(v, c) : wrap_sub(v, c));
            if (c != 0) hoist_changed = true;
            return;
        }
    }
    int32_t c = extract_constant(node);
    if (c != 0) {
        *slot = new_expr_node(EX_ADD, new_value_node(EX_CONSTANT, c), node);
        hoist_changed = true;
    }
}

void simplify_expression(ExprNode** slot) {
    simplify(slot);
    // A simplified tree stays as it is when simplified again: the second
    // walk has work only where the hoist changed something.
    hoist_changed = false;
    hoist_constant(slot);
    if (hoist_changed) simplify(slot);
}
