// Expression trees: nodes are plain records from the active pool; their
// slots hold children or plain values as the node kind decides.
#include "expressions/expr_tree.h"
#include "driver/pools.h"

ExprNode* new_expr_node(int kind, ExprNode* left, ExprNode* right) {
    ExprNode* node = pool_new<ExprNode>();
    node->kind = static_cast<ExprKind>(kind);
    node->left = left;
    node->right = right;
    return node;
}

ExprNode* new_value_node(int kind, int32_t value) {
    ExprNode* node = pool_new<ExprNode>();
    node->kind = static_cast<ExprKind>(kind);
    node->value = value;
    return node;
}

ExprNode* new_name_node(const char* name) {
    ExprNode* node = pool_new<ExprNode>();
    node->kind = EX_NAME_ADDRESS;
    node->name = name;
    return node;
}

void set_value_node(ExprNode* node, int kind, int32_t value) {
    node->kind = static_cast<ExprKind>(kind);
    node->value = value;   // rewrites the whole slot, not just its low half
    node->right = nullptr;
}
