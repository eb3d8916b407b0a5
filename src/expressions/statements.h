// Statement parser: function bodies into statement lists.
#pragma once
#include <cstdint>
#include "expressions/expr_tree.h"
#include "source/diagnostics.h"

struct Symbol;

enum StatementKind : int32_t {
    ST_EXPRESSION = 0,
    ST_WHILE = 1,
    ST_FOR = 2,
    ST_DO = 3,
    ST_IF = 4,
    ST_SWITCH = 5,
    ST_CASE = 6,
    ST_GOTO = 7,
    ST_BREAK = 8,
    ST_CONTINUE = 9,
    ST_LABEL = 10,
    ST_RETURN = 11,
};

struct Statement {
    StatementKind kind;
    Statement* next;
    ExprNode* expr;
    Statement* body;
    union {
        Statement* alt;      // ST_IF: else-part list
        ExprNode* alt_expr;  // ST_FOR: step expression
        intptr_t alt_flag;   // ST_CASE: 1 for default
    };
    union {
        ExprNode* aux_expr;  // ST_FOR: initialisation
        intptr_t aux;        // label number (ST_GOTO, ST_LABEL), case value (ST_CASE)
    };
};
static_assert(sizeof(StatementKind) == 4);
static_assert(sizeof(void*) != 8 || sizeof(Statement) == 48);

// Statements nested deeper than this are reported (error 20) and skipped,
// so that neither the parser nor the code generator, which both recurse
// over the nesting, can exhaust the host stack.
constexpr int STATEMENT_NESTING_LIMIT = 500;

// Called after '{' has been read; reads up to and including the matching '}'.
Statement* parse_block();
// One statement from the current token; null for an empty statement or
// when no record results. A block yields the head of its list.
Statement* parse_statement();
bool has_duplicate_case(Statement* list);
// No statement being parsed.
void reset_statement_parser();

// A label first named by a goto, and where that goto stands (local pool;
// in the order of those gotos). Kept for the diagnostic of a label that
// the function never defines.
struct FirstGoto {
    FirstGoto* next;
    Symbol* label;
    SourcePosition at;
};
// The labels of the current function first named by a goto; null after
// forget_first_gotos and at the start of every function body.
FirstGoto* first_gotos();
void forget_first_gotos();

// The single statements, each called with its first token current.
Statement* parse_while();
Statement* parse_do();
Statement* parse_for();
Statement* parse_if();
Statement* parse_switch();
Statement* parse_case_group();
Statement* parse_return();
Statement* parse_break();
Statement* parse_continue();
Statement* parse_expression_statement();
Statement* parse_label();
Statement* parse_goto();
