// Numbers, character constants and string literals: the tokens whose
// characters carry a value.
#pragma once

// read_literal_char's answer when the literal has no further character on
// its line (a newline, or the end of input). Distinct from every character
// value, since the byte 255 reads as -1.
constexpr int NO_CHAR = 0x10000;

// Each starts at current_char (a digit, a single or a double quote) and
// sets current_token and its value field.
void read_number();
void read_character_constant();
void read_string_literal();
// One character of a character constant or string literal, escapes
// replaced; NO_CHAR when the literal ends unclosed.
int read_literal_char();
