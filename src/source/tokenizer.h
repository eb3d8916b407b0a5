// Tokenizer and keyword table: turns characters into the one current token.
#pragma once
#include <array>
#include <cstdint>

enum TokenKind : int {
    TK_IDENTIFIER = 0,
    TK_NUMBER = 2,    // integer or character constant
    TK_STRING = 4,
    TK_FLOAT = 5,
    TK_PLUS = 6,
    TK_MINUS = 7,
    TK_STAR = 8,
    TK_SLASH = 9,
    TK_SHL = 10,
    TK_SHR = 11,
    TK_PERCENT = 12,
    TK_EQ = 13,
    TK_NE = 14,
    TK_LT = 15,
    TK_LE = 16,
    TK_GT = 17,
    TK_GE = 18,
    TK_ASSIGN = 19,
    TK_ADD_ASSIGN = 20,
    TK_SUB_ASSIGN = 21,
    TK_MUL_ASSIGN = 22,
    TK_DIV_ASSIGN = 23,
    TK_MOD_ASSIGN = 24,
    TK_SHL_ASSIGN = 25,
    TK_SHR_ASSIGN = 26,
    TK_AND_ASSIGN = 27,
    TK_OR_ASSIGN = 28,
    TK_INC = 29,
    TK_DEC = 30,
    TK_QUESTION = 31,
    TK_TILDE = 32,
    TK_COMMA = 33,
    TK_COLON = 34,
    TK_SEMICOLON = 35,
    TK_CARET = 36,
    TK_LBRACKET = 37,
    TK_RBRACKET = 38,
    TK_LBRACE = 39,
    TK_RBRACE = 40,
    TK_LPAREN = 41,
    TK_RPAREN = 42,
    TK_ARROW = 43,
    TK_DOT = 44,
    TK_LOGOR = 45,
    TK_LOGAND = 46,
    TK_NOT = 47,
    TK_BAR = 48,
    TK_AMPERSAND = 49,
    TK_INT = 50,
    TK_VOID = 51,
    TK_CHAR = 52,
    TK_FLOAT_KW = 53,
    TK_DOUBLE = 54,
    TK_STRUCT = 55,
    TK_UNION = 56,
    TK_LONG = 57,
    TK_SHORT = 58,
    TK_UNSIGNED = 59,
    TK_AUTO = 60,
    TK_EXTERN = 61,
    TK_REGISTER = 62,
    TK_TYPEDEF = 63,
    TK_STATIC = 64,
    TK_GOTO = 65,
    TK_RETURN = 66,
    TK_SIZEOF = 67,
    TK_BREAK = 68,
    TK_CONTINUE = 69,
    TK_IF = 70,
    TK_ELSE = 71,
    TK_FOR = 72,
    TK_DO = 73,
    TK_WHILE = 74,
    TK_SWITCH = 75,
    TK_CASE = 76,
    TK_DEFAULT = 77,
    TK_ENUM = 78,
    TK_EOF = 79,
};

constexpr int IDENTIFIER_LIMIT = 19;  // significant characters of a name
constexpr int STRING_LIMIT = 120;     // characters of a string literal

struct KeywordRow {
    const char* text;
    TokenKind kind;
};
extern const KeywordRow keyword_table[29];

extern TokenKind current_token;
extern char token_identifier[IDENTIFIER_LIMIT + 1];
extern int32_t token_int_value;
extern char token_string[STRING_LIMIT + 1];

void next_token();
// The current token as at program start (no token read yet).
void reset_tokenizer();
void expect_token(int kind);
void lookup_keyword();

// Character classes, looked up in a table of the 128 ASCII codes: the
// tokenizer asks for them at every character.
enum CharClass : unsigned char {
    CC_DIGIT = 1,
    CC_LETTER = 2,
    CC_IDENT_EXTRA = 4,  // '_' and '$'
    CC_SPACE = 8,        // blank, tab and newline only
};
extern const std::array<unsigned char, 128> char_classes;

inline bool has_class(int c, unsigned mask) {
    return static_cast<unsigned>(c) < 128 && (char_classes[c] & mask) != 0;
}
inline bool is_alnum(int c) { return has_class(c, CC_DIGIT | CC_LETTER); }
inline bool is_ident_char(int c) { return has_class(c, CC_DIGIT | CC_LETTER | CC_IDENT_EXTRA); }
inline bool is_space(int c) { return has_class(c, CC_SPACE); }
inline bool is_digit(int c) { return static_cast<unsigned>(c - '0') < 10; }
int digit_value(int c);
