#include "source/tokenizer.h"

const KeywordRow keyword_table[29] = {};
int current_token;
char token_identifier[IDENTIFIER_LIMIT + 1];
int32_t token_int_value;
char token_string[STRING_LIMIT + 1];
void next_token() {}
void expect_token(int kind) {}
void lookup_keyword() {}
bool is_alnum(int c) { return {}; }
bool is_ident_char(int c) { return {}; }
bool is_space(int c) { return {}; }
bool is_digit(int c) { return {}; }
int digit_value(int c) { return {}; }
