// Numbers, character constants and string literals. Values are gathered in
// locals and stored at the end of the token: a directive met while a
// literal runs on into the next line reads tokens of its own.
#include "source/literals.h"

#include <cstdint>
#include <cstring>

#include "source/reader.h"
#include "source/tokenizer.h"

namespace {

// Digits of `base` from current_char on; 32-bit arithmetic that wraps.
int32_t read_integer(int base) {
    uint32_t value = 0;
    while (is_alnum(current_char) && digit_value(current_char) < base) {
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit_value(current_char));
        next_char();
    }
    return static_cast<int32_t>(value);
}

void read_fraction() {
    while (is_digit(current_char)) next_char();
}

void read_exponent() {
    next_char();
    if (current_char == '-') next_char();
    if (read_integer(10) > 255) report_error(2);
}

int octal_escape() {
    int value = 0;
    for (int i = 0; i < 3 && current_char >= '0' && current_char <= '7'; i++) {
        value = value * 8 + (current_char - '0');
        next_char();
    }
    return value;
}

int escaped(int c) {
    switch (c) {
    case 'b': return 8;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    default: return c;  // backslash and quotes among them
    }
}

}  // namespace

void read_number() {
    if (current_char == '0') {
        // A leading 0 means octal or hexadecimal, never a fraction.
        next_char();
        if (current_char == 'x' || current_char == 'X') {
            next_char();
            token_int_value = read_integer(16);
        } else {
            token_int_value = read_integer(8);
        }
        current_token = TK_NUMBER;
        return;
    }
    int32_t value = read_integer(10);
    int kind = TK_NUMBER;
    if (current_char == '.') {
        next_char();
        read_fraction();
        kind = TK_FLOAT;
    }
    if (current_char == 'e' || current_char == 'E') {
        read_exponent();
        kind = TK_FLOAT;
    }
    token_int_value = value;
    current_token = static_cast<TokenKind>(kind);
}

int read_literal_char() {
    // A backslash before a newline continues the literal on the next line.
    for (;;) {
        if (input_exhausted() || current_char == '\n') return NO_CHAR;
        if (current_char != '\\') {
            int c = current_char;
            next_char();
            return c;
        }
        next_char();
        if (input_exhausted()) return NO_CHAR;
        if (is_digit(current_char)) return octal_escape();
        int c = current_char;
        next_char();
        if (c != '\n') return escaped(c);
    }
}

void read_character_constant() {
    next_char();
    int c = read_literal_char();
    int32_t value = c == NO_CHAR ? -1 : c;
    if (current_char == '\'' && !input_exhausted()) next_char();
    else report_error(0);
    token_int_value = value;
    current_token = TK_NUMBER;
}

void read_string_literal() {
    char text[STRING_LIMIT + 1];
    int length = 0;
    next_char();
    while (length < STRING_LIMIT && !(current_char == '"' && !input_exhausted())) {
        int c = read_literal_char();
        if (c == NO_CHAR) break;
        text[length++] = static_cast<char>(c);
    }
    text[length] = 0;
    if (current_char == '"' && !input_exhausted()) next_char();
    else report_error(0);
    memcpy(token_string, text, length + 1);
    current_token = TK_STRING;
}
