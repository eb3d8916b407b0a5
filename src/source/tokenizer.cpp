// Tokenizer: blanks and comments are skipped, macro names replaced by their
// texts, identifiers that are keywords turned into keyword tokens. Exactly
// one token is kept at a time.
#include "source/tokenizer.h"

#include <cstring>

#include "declarations/symbols.h"
#include "source/directives.h"
#include "source/literals.h"
#include "source/reader.h"

const KeywordRow keyword_table[29] = {
    {"int", TK_INT},         {"char", TK_CHAR},         {"long", TK_LONG},
    {"float", TK_FLOAT_KW},  {"double", TK_DOUBLE},     {"return", TK_RETURN},
    {"struct", TK_STRUCT},   {"union", TK_UNION},       {"typedef", TK_TYPEDEF},
    {"enum", TK_ENUM},       {"static", TK_STATIC},     {"auto", TK_AUTO},
    {"sizeof", TK_SIZEOF},   {"do", TK_DO},             {"if", TK_IF},
    {"else", TK_ELSE},       {"for", TK_FOR},           {"switch", TK_SWITCH},
    {"while", TK_WHILE},     {"short", TK_SHORT},       {"extern", TK_EXTERN},
    {"case", TK_CASE},       {"goto", TK_GOTO},         {"default", TK_DEFAULT},
    {"register", TK_REGISTER}, {"unsigned", TK_UNSIGNED}, {"break", TK_BREAK},
    {"continue", TK_CONTINUE}, {"void", TK_VOID},
};

int current_token;
char token_identifier[IDENTIFIER_LIMIT + 1];
int32_t token_int_value;
char token_string[STRING_LIMIT + 1];

bool is_alnum(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool is_ident_char(int c) { return is_alnum(c) || c == '_' || c == '$'; }
bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n'; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

int digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return -1;
}

void lookup_keyword() {
    // Searched from the top; the first letter is compared before the rest.
    for (const KeywordRow& row : keyword_table) {
        if (row.text[0] == token_identifier[0] && strcmp(row.text, token_identifier) == 0) {
            current_token = row.kind;
            return;
        }
    }
}

void expect_token(int kind) {
    if (current_token == kind) next_token();
    else report_error(6);
}

namespace {

// The name is collected apart and copied at the end: a directive met while
// the name runs on into the next piece of a long line reads tokens itself.
void read_identifier() {
    char name[IDENTIFIER_LIMIT + 1];
    int length = 0;
    while (is_ident_char(current_char)) {
        if (length < IDENTIFIER_LIMIT) name[length++] = static_cast<char>(current_char);
        next_char();
    }
    name[length] = 0;
    memcpy(token_identifier, name, length + 1);
    current_token = TK_IDENTIFIER;
}

// Returns true when the identifier was a macro name and its text is now
// being read.
bool expand_macro() {
    if (expansion_depth >= EXPANSION_LIMIT) return false;  // read as a plain name
    Symbol* macro = find_in_list(token_identifier, &macro_symbols);
    if (!macro) return false;
    begin_expansion(macro->text);
    next_char();
    return true;
}

void skip_comment() {
    next_char();
    while (!input_exhausted()) {
        if (current_char == '*') {
            next_char();
            if (current_char == '/') {
                next_char();
                return;
            }
        } else {
            next_char();
        }
    }
}

// `c` was read and is current; `second` follows it for a two-character token.
bool followed_by(int second) {
    if (current_char != second) return false;
    next_char();
    return true;
}

// The tokens that begin with an operator character; false when `c` begins
// no token at all.
bool read_operator(int c) {
    next_char();
    switch (c) {
    case '+': current_token = followed_by('+') ? TK_INC : followed_by('=') ? TK_ADD_ASSIGN : TK_PLUS; return true;
    case '-':
        current_token = followed_by('-')   ? TK_DEC
                        : followed_by('=') ? TK_SUB_ASSIGN
                        : followed_by('>') ? TK_ARROW
                                           : TK_MINUS;
        return true;
    case '*': current_token = followed_by('=') ? TK_MUL_ASSIGN : TK_STAR; return true;
    case '%': current_token = followed_by('=') ? TK_MOD_ASSIGN : TK_PERCENT; return true;
    case '=': current_token = followed_by('=') ? TK_EQ : TK_ASSIGN; return true;
    case '!': current_token = followed_by('=') ? TK_NE : TK_NOT; return true;
    case '<':
        if (followed_by('=')) current_token = TK_LE;
        else if (followed_by('<')) current_token = followed_by('=') ? TK_SHL_ASSIGN : TK_SHL;
        else current_token = TK_LT;
        return true;
    case '>':
        if (followed_by('=')) current_token = TK_GE;
        else if (followed_by('>')) current_token = followed_by('=') ? TK_SHR_ASSIGN : TK_SHR;
        else current_token = TK_GT;
        return true;
    case '&': current_token = followed_by('&') ? TK_LOGAND : followed_by('=') ? TK_AND_ASSIGN : TK_AMPERSAND; return true;
    case '|': current_token = followed_by('|') ? TK_LOGOR : followed_by('=') ? TK_OR_ASSIGN : TK_BAR; return true;
    case '^': current_token = TK_CARET; return true;
    case '~': current_token = TK_TILDE; return true;
    case '?': current_token = TK_QUESTION; return true;
    case ':': current_token = TK_COLON; return true;
    case ';': current_token = TK_SEMICOLON; return true;
    case ',': current_token = TK_COMMA; return true;
    case '.': current_token = TK_DOT; return true;
    case '(': current_token = TK_LPAREN; return true;
    case ')': current_token = TK_RPAREN; return true;
    case '[': current_token = TK_LBRACKET; return true;
    case ']': current_token = TK_RBRACKET; return true;
    case '{': current_token = TK_LBRACE; return true;
    case '}': current_token = TK_RBRACE; return true;
    default: return false;
    }
}

}  // namespace

void next_token() {
    for (;;) {
        while (is_space(current_char)) next_char();
        if (input_exhausted()) {
            current_token = TK_EOF;
            return;
        }
        int c = current_char;
        if (is_digit(c)) {
            read_number();
            return;
        }
        if (is_ident_char(c)) {
            read_identifier();
            if (expand_macro()) continue;
            lookup_keyword();
            return;
        }
        if (c == '\'') {
            read_character_constant();
            return;
        }
        if (c == '"') {
            read_string_literal();
            return;
        }
        if (c == '/') {
            next_char();
            if (current_char == '*') {
                skip_comment();
                continue;
            }
            current_token = followed_by('=') ? TK_DIV_ASSIGN : TK_SLASH;
            return;
        }
        if (read_operator(c)) return;
        // A character that begins no token is skipped (the '#' of a line
        // that is not a directive, control characters, bytes 128 to 255).
        report_error(1);
    }
}
