// Typing helpers of the expression parser: the loads that turn an address
// into a value, the result type of binary operators, and the token tests
// that tell a cast from a parenthesised expression.
#include "expressions/expr_parser.h"
#include "source/reader.h"
#include "source/tokenizer.h"

Type* make_load(ExprNode** slot, Type* type) {
    int kind;
    Type* result = type;
    switch (type->kind) {
    case TY_CHAR:
        kind = EX_LOAD_BYTE;
        result = int_type;
        break;
    case TY_SHORT:
    case TY_ENUM:
        kind = EX_LOAD_WORD;
        result = int_type;
        break;
    case TY_LONG:
    case TY_POINTER:
    case TY_UNSIGNED:
        kind = EX_LOAD_LONG;
        break;
    default:
        // Floating values and structures without a member list cannot be
        // fetched: the address stays.
        report_error(18);
        return type;
    }
    *slot = new_expr_node(kind, *slot, nullptr);
    return result;
}

bool is_integral_type(const Type* type) {
    switch (type->kind) {
    case TY_CHAR:
    case TY_SHORT:
    case TY_LONG:
    case TY_UNSIGNED:
        return true;
    default:
        return false;
    }
}

namespace {

bool is_signed_integer(const Type* type) {
    return type->kind == TY_CHAR || type->kind == TY_SHORT || type->kind == TY_LONG;
}

}  // namespace

Type* balance_types(Type* left, Type* right) {
    int l = left->kind;
    int r = right->kind;
    if (is_signed_integer(left)) {
        if (is_signed_integer(right)) return int_type;
        if (r == TY_POINTER || r == TY_UNSIGNED) return right;
    } else if (l == TY_POINTER) {
        if (is_integral_type(right) || r == TY_POINTER) return left;
    } else if (l == TY_UNSIGNED) {
        if (r == TY_POINTER) return right;
        if (is_integral_type(right)) return left;
    }
    report_error(19);
    return left;
}

bool is_type_keyword(int token) {
    switch (token) {
    case TK_CHAR:
    case TK_SHORT:
    case TK_INT:
    case TK_LONG:
    case TK_FLOAT_KW:
    case TK_DOUBLE:
    case TK_STRUCT:
    case TK_UNION:
    case TK_UNSIGNED:
        return true;
    default:
        return false;
    }
}
