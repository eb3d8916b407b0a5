// Bounds of the expression parser: the nesting of its recursion and the
// height of the trees it builds.
#include "expressions/expr_nesting.h"

#include "source/reader.h"
#include "source/tokenizer.h"

int parsed_height;

namespace {

int depth;
bool nesting_reported;
bool height_reported;

bool ends_skipping(int token) {
    return token == TK_SEMICOLON || token == TK_LBRACE || token == TK_RBRACE || token == TK_EOF;
}

// Skips what lies deeper than the limit: tokens up to an unmatched ')' or
// ']' (left current for the enclosing group), or the end of the statement.
void skip_unreadable() {
    int open = 0;
    while (!ends_skipping(current_token)) {
        if (current_token == TK_LPAREN || current_token == TK_LBRACKET) {
            open++;
        } else if (current_token == TK_RPAREN || current_token == TK_RBRACKET) {
            if (open == 0) return;
            open--;
        }
        next_token();
    }
}

}  // namespace

void begin_expression_bounds() {
    nesting_reported = false;
    height_reported = false;
}

void reset_expression_bounds() {
    parsed_height = 0;
    depth = 0;
    begin_expression_bounds();
}

bool enter_nesting() {
    if (depth < EXPRESSION_NESTING_LIMIT) {
        depth++;
        return true;
    }
    if (!nesting_reported) {
        report_error(7);
        nesting_reported = true;
    }
    skip_unreadable();
    return false;
}

void leave_nesting() {
    depth--;
}

int nesting_depth() {
    return depth;
}

void report_missing(int code) {
    if (!nesting_reported) report_error(code);
}

void expect_closing(int token) {
    if (nesting_reported && current_token != token) return;
    expect_token(token);
}

bool too_tall(int height) {
    if (height <= EXPRESSION_HEIGHT_LIMIT) return false;
    if (!height_reported) {
        report_error(7);
        height_reported = true;
    }
    return true;
}
