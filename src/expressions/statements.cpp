// Statement parser. Reads the statements of a function body into statement
// lists (chains linked by `next`); a block has no record of its own, its
// statements join the list it stands in. Expressions are left to the
// expression parser, case values to the constant reader.
#include "expressions/statements.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "declarations/initializers.h"
#include "declarations/symbols.h"
#include "driver/pools.h"
#include "expressions/expr_parser.h"
#include "output/asm_writer.h"
#include "source/reader.h"
#include "source/tokenizer.h"

namespace {

// Nesting of parse_statement activations under the outermost list.
int statement_depth;
// End of input inside open lists is reported once, not once per level.
bool missing_brace_reported;
// Loops and switches around the statement being read: a break needs one
// of them, a continue a loop.
int enclosing_loops;
int enclosing_switches;
// The labels first named by a goto, oldest first.
FirstGoto* goto_head;
FirstGoto* goto_tail;

enum ListEnd { END_BLOCK, END_CASE_GROUP };

Statement* new_statement(int kind) {
    Statement* statement = pool_new<Statement>();
    statement->kind = static_cast<StatementKind>(kind);
    return statement;
}

// Expression statements, do-while, return, break, continue and goto may
// leave out their ';' before the '}' that closes the enclosing block.
void optional_semicolon() {
    if (current_token != TK_RBRACE) expect_token(TK_SEMICOLON);
}

void report_missing_brace() {
    if (missing_brace_reported) return;
    missing_brace_reported = true;
    report_error_after_token(6);
}

bool ends_list(ListEnd end) {
    if (current_token == TK_RBRACE) return true;
    return end == END_CASE_GROUP && (current_token == TK_CASE || current_token == TK_DEFAULT);
}

// Statements up to the list's end token (not read) or end of input. Each
// result is linked after the tail, and the tail moves to the end of what
// was linked, so a nested block contributes all its statements.
Statement* parse_list(ListEnd end) {
    Statement* head = nullptr;
    Statement* tail = nullptr;
    while (!ends_list(end)) {
        if (current_token == TK_EOF) {
            report_missing_brace();
            break;
        }
        Statement* result = parse_statement();
        if (result == nullptr) continue;
        if (tail != nullptr) tail->next = result;
        else head = result;
        tail = result;
        while (tail->next != nullptr) tail = tail->next;
    }
    if (tail != nullptr) tail->next = nullptr;
    return head;
}

// A condition or selector; a failed expression is error 20.
void parse_condition(ExprNode** slot) {
    if (parse_expression(slot) == nullptr) report_error(20);
}

// Skips one statement that lies beyond the nesting limit, without
// recursion: up to a ';' outside parentheses and braces, or through the
// '}' that closes the braces it opened; a skipped if goes on through the
// 'else' that follows, since the else-part is its own. A '}' of the
// enclosing list stops the skip unread, unless it is the very first token
// (then it is read, so that the parse always moves on).
void skip_statement() {
    int braces = 0;
    int parens = 0;
    bool moved = false;
    bool is_if = current_token == TK_IF;
    while (current_token != TK_EOF) {
        int token = current_token;
        if (token == TK_RBRACE && braces == 0 && moved) return;
        next_token();
        moved = true;
        bool ended = false;
        if (token == TK_LBRACE) {
            ++braces;
        } else if (token == TK_RBRACE) {
            ended = braces == 0 || --braces == 0;
        } else if (token == TK_LPAREN) {
            ++parens;
        } else if (token == TK_RPAREN) {
            if (parens > 0) --parens;
        } else if (token == TK_SEMICOLON) {
            ended = braces == 0 && parens == 0;
        }
        if (ended && !(is_if && current_token == TK_ELSE)) return;
    }
}

// Looks past blanks in the source for the ':' that makes the current
// identifier a label. Comments are not skipped.
bool label_follows() {
    while (is_space(current_char)) next_char();
    return current_char == ':';
}

Statement* dispatch_statement() {
    switch (current_token) {
    case TK_IDENTIFIER:
        return label_follows() ? parse_label() : parse_expression_statement();
    case TK_SEMICOLON:
        next_token();
        return nullptr;
    case TK_LBRACE:
        next_token();
        return parse_block();
    case TK_GOTO: return parse_goto();
    case TK_RETURN: return parse_return();
    case TK_BREAK: return parse_break();
    case TK_CONTINUE: return parse_continue();
    case TK_IF: return parse_if();
    case TK_FOR: return parse_for();
    case TK_DO: return parse_do();
    case TK_WHILE: return parse_while();
    case TK_SWITCH: return parse_switch();
    default: return parse_expression_statement();
    }
}

// The symbol of the current identifier in the local table; when the name is
// new, a label symbol of the given class with a new label number is made
// and *made is set.
Symbol* label_symbol(int new_class, bool* made) {
    Symbol* symbol = find_in_list(token_identifier, &local_symbols);
    *made = symbol == nullptr;
    if (symbol != nullptr) return symbol;
    symbol = pool_new<Symbol>();
    symbol->name = save_string(token_identifier);
    symbol->storage_class = static_cast<StorageClass>(new_class);
    symbol->value = next_label++;
    insert_symbol(symbol, &local_symbols);
    return symbol;
}

void remember_first_goto(Symbol* label, SourcePosition at) {
    FirstGoto* entry = pool_new<FirstGoto>();
    entry->label = label;
    entry->at = at;
    if (goto_tail) goto_tail->next = entry;
    else goto_head = entry;
    goto_tail = entry;
}

// The body of a loop.
Statement* parse_loop_body() {
    ++enclosing_loops;
    Statement* body = parse_statement();
    --enclosing_loops;
    return body;
}

// break and continue: a record only where a loop (or, for break, a switch)
// encloses the statement; elsewhere error 20 (the statement is not valid
// there, as a case label outside a switch is not) and no record, so that
// no branch to a missing target is written.
Statement* parse_jump_out(int kind, bool enclosed) {
    if (!enclosed) report_error(20);
    next_token();
    optional_semicolon();
    return enclosed ? new_statement(kind) : nullptr;
}

}  // namespace

void reset_statement_parser() {
    statement_depth = 0;
    missing_brace_reported = false;
    enclosing_loops = 0;
    enclosing_switches = 0;
    forget_first_gotos();
}

Statement* parse_block() {
    if (statement_depth == 0) {
        missing_brace_reported = false;
        enclosing_loops = 0;
        enclosing_switches = 0;
        forget_first_gotos();
    }
    Statement* list = parse_list(END_BLOCK);
    if (current_token == TK_RBRACE) next_token();
    return list;
}

Statement* parse_statement() {
    if (statement_depth == 0) missing_brace_reported = false;
    if (statement_depth >= STATEMENT_NESTING_LIMIT) {
        report_error(20);
        skip_statement();
        return nullptr;
    }
    ++statement_depth;
    Statement* result = dispatch_statement();
    --statement_depth;
    return result;
}

Statement* parse_expression_statement() {
    Statement* statement = new_statement(ST_EXPRESSION);
    if (parse_expression(&statement->expr) == nullptr) {
        report_error(20);
        next_token();
    }
    optional_semicolon();
    return statement;
}

Statement* parse_while() {
    Statement* statement = new_statement(ST_WHILE);
    next_token();
    if (current_token != TK_LPAREN) {
        report_error(20);
        return statement;
    }
    next_token();
    parse_condition(&statement->expr);
    expect_token(TK_RPAREN);
    statement->body = parse_loop_body();
    return statement;
}

Statement* parse_do() {
    Statement* statement = new_statement(ST_DO);
    next_token();
    statement->body = parse_loop_body();
    if (current_token != TK_WHILE) {
        report_error(21);
        return statement;
    }
    next_token();
    if (current_token != TK_LPAREN) {
        report_error(20);
    } else {
        next_token();
        parse_condition(&statement->expr);
        expect_token(TK_RPAREN);
    }
    optional_semicolon();
    return statement;
}

// The three parts of a for may each be absent, without an error.
Statement* parse_for() {
    Statement* statement = new_statement(ST_FOR);
    next_token();
    expect_token(TK_LPAREN);
    parse_expression(&statement->aux_expr);
    expect_token(TK_SEMICOLON);
    parse_expression(&statement->expr);
    expect_token(TK_SEMICOLON);
    parse_expression(&statement->alt_expr);
    expect_token(TK_RPAREN);
    statement->body = parse_loop_body();
    return statement;
}

// An else belongs to the nearest if that has none: the innermost parse_if
// sees it first.
Statement* parse_if() {
    Statement* statement = new_statement(ST_IF);
    next_token();
    if (current_token != TK_LPAREN) {
        report_error(20);
        return statement;
    }
    next_token();
    parse_condition(&statement->expr);
    expect_token(TK_RPAREN);
    statement->body = parse_statement();
    if (current_token == TK_ELSE) {
        next_token();
        statement->alt = parse_statement();
    }
    return statement;
}

Statement* parse_switch() {
    Statement* statement = new_statement(ST_SWITCH);
    next_token();
    expect_token(TK_LPAREN);
    parse_condition(&statement->expr);
    expect_token(TK_RPAREN);
    expect_token(TK_LBRACE);
    Statement* tail = nullptr;
    ++enclosing_switches;
    while (current_token != TK_RBRACE) {
        if (current_token == TK_EOF) {
            report_missing_brace();
            break;
        }
        Statement* group = parse_case_group();
        if (group == nullptr) continue;
        if (tail != nullptr) tail->next = group;
        else statement->body = group;
        tail = group;
    }
    --enclosing_switches;
    if (current_token == TK_RBRACE) next_token();
    if (has_duplicate_case(statement->body)) report_error(23);
    return statement;
}

// A token that starts no group is reported and skipped, so that the loop
// of parse_switch always moves on.
Statement* parse_case_group() {
    Statement* group;
    if (current_token == TK_CASE) {
        next_token();
        group = new_statement(ST_CASE);
        group->aux = constant_value();
    } else if (current_token == TK_DEFAULT) {
        next_token();
        group = new_statement(ST_CASE);
        group->alt_flag = 1;
    } else {
        report_error(22);
        next_token();
        return nullptr;
    }
    expect_token(TK_COLON);
    group->body = parse_list(END_CASE_GROUP);
    return group;
}

// Every pair of default groups, and every pair of case groups with equal
// values, is a duplicate. The pair reported is the first (p, q) in list
// order: the earliest group p that has a later partner, with q the first
// such partner. The groups are sorted by value, so that a switch with
// thousands of cases is checked in n log n.
bool has_duplicate_case(Statement* list) {
    struct Entry {
        intptr_t value;
        int position;
        Statement* group;
    };
    std::vector<Entry> cases;
    Statement* defaults[2] = {nullptr, nullptr};
    int default_position = -1;
    int position = 0;
    for (Statement* group = list; group != nullptr; group = group->next, ++position) {
        if (group->alt_flag == 0) {
            cases.push_back({group->aux, position, group});
        } else if (defaults[0] == nullptr) {
            defaults[0] = group;
            default_position = position;
        } else if (defaults[1] == nullptr) {
            defaults[1] = group;
        }
    }
    std::stable_sort(cases.begin(), cases.end(),
                     [](const Entry& x, const Entry& y) { return x.value < y.value; });
    Statement* first = defaults[1] != nullptr ? defaults[1] : nullptr;
    int first_position = defaults[1] != nullptr ? default_position : position;
    for (size_t i = 1; i < cases.size(); ++i) {
        // Within a run of equal values the positions ascend (stable sort):
        // the run's first two entries are its pair.
        bool run_start = cases[i].value == cases[i - 1].value &&
                         (i == 1 || cases[i - 2].value != cases[i].value);
        if (run_start && cases[i - 1].position < first_position) {
            first_position = cases[i - 1].position;
            first = cases[i].group;
        }
    }
    if (first == nullptr) return false;
    printf(" duplicate case label %d\n", static_cast<int>(first->aux));
    return true;
}

Statement* parse_return() {
    Statement* statement = new_statement(ST_RETURN);
    next_token();
    parse_expression(&statement->expr);
    optional_semicolon();
    return statement;
}

Statement* parse_break() {
    return parse_jump_out(ST_BREAK, enclosing_loops + enclosing_switches > 0);
}

Statement* parse_continue() { return parse_jump_out(ST_CONTINUE, enclosing_loops > 0); }

// A label first named by goto becomes defined here and keeps its number; a
// second definition, or the name of a variable, is error 24.
Statement* parse_label() {
    bool made;
    Symbol* symbol = label_symbol(SC_LABEL, &made);
    if (!made) {
        if (symbol->storage_class == SC_UNDEFINED_LABEL) symbol->storage_class = SC_LABEL;
        else report_error(24);
    }
    next_token();
    expect_token(TK_COLON);
    if (symbol->storage_class != SC_LABEL) return nullptr;
    Statement* statement = new_statement(ST_LABEL);
    statement->aux = symbol->value;
    return statement;
}

FirstGoto* first_gotos() { return goto_head; }

void forget_first_gotos() { goto_head = goto_tail = nullptr; }

Statement* parse_goto() {
    SourcePosition at = token_position;  // the goto's
    next_token();
    if (current_token != TK_IDENTIFIER) {
        report_error(7);
        return nullptr;
    }
    bool made;
    Symbol* symbol = label_symbol(SC_UNDEFINED_LABEL, &made);
    if (made) remember_first_goto(symbol, at);
    next_token();
    optional_semicolon();
    if (symbol->storage_class != SC_LABEL && symbol->storage_class != SC_UNDEFINED_LABEL) {
        report_error(24);
        return nullptr;
    }
    Statement* statement = new_statement(ST_GOTO);
    statement->aux = symbol->value;
    return statement;
}
