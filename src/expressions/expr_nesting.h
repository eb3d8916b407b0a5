// Bounds of the expression parser. The parser is recursive, so the nesting
// of its input is limited to keep it within the host stack; and every later
// phase walks the trees it builds, so their height is limited as well (long
// left-associative chains are built by loops, not by recursion, and would
// otherwise grow without bound).
#pragma once

// Nested levels of prefix operators, casts, parentheses, subscripts, call
// arguments, right-associative assignments and conditional branches.
constexpr int EXPRESSION_NESTING_LIMIT = 500;
// Height of one expression tree (an upper bound is tracked, not the exact
// height). An operator that would make a taller tree is dropped.
constexpr int EXPRESSION_HEIGHT_LIMIT = 2000;

// Height of the tree that the last parsing routine produced.
extern int parsed_height;

// A new top-level expression: the limits may be reported again.
void begin_expression_bounds();
// No expression being parsed.
void reset_expression_bounds();
// Entering one nesting level. False when the limit is reached: error 7 has
// been reported (once per expression) and the tokens that cannot be read
// are skipped, up to the token that closes an enclosing group or ends the
// statement; the caller then fails without building anything.
bool enter_nesting();
void leave_nesting();
int nesting_depth();
// Reports a missing operand or right side, unless the nesting limit was hit
// in this expression (the levels it cut off would each report one).
void report_missing(int code);
// expect_token, except that once the nesting limit was hit in this
// expression a missing token is not reported: the cut-off levels would each
// miss theirs.
void expect_closing(int token);
// True when a node of height `height` may not be built; the first time in
// an expression error 7 is reported.
bool too_tall(int height);
