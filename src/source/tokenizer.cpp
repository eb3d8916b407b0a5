// Tokenizer: blanks and comments are skipped, macro names replaced by their
// texts, identifiers that are keywords turned into keyword tokens. Exactly
// one token is kept at a time.
#include "source/tokenizer.h"

#include <cstring>

#include "declarations/symbols.h"
#include "source/diagnostics.h"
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

TokenKind current_token;
char token_identifier[IDENTIFIER_LIMIT + 1];
int32_t token_int_value;
char token_string[STRING_LIMIT + 1];

void reset_tokenizer() {
    current_token = TK_IDENTIFIER;
    token_identifier[0] = 0;
    token_int_value = 0;
    token_string[0] = 0;
}

static constexpr unsigned char class_of(int c) {
    if (c >= '0' && c <= '9') return CC_DIGIT;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return CC_LETTER;
    if (c == '_' || c == '$') return CC_IDENT_EXTRA;
    if (c == ' ' || c == '\t' || c == '\n') return CC_SPACE;
    return 0;
}

static constexpr std::array<unsigned char, 128> class_table() {
    std::array<unsigned char, 128> table{};
    for (int c = 0; c < 128; c++) table[c] = class_of(c);
    return table;
}

const std::array<unsigned char, 128> char_classes = class_table();

int digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return -1;
}

namespace {

// The keywords by a hash of their length, first and last letters: one
// probe, rarely two. A keyword's text is kept as the eight bytes of a
// word, zeros after it, and compared with the name's first bytes in one
// piece.
constexpr unsigned KEYWORD_SLOTS = 64;
constexpr size_t LONGEST_KEYWORD = 8;

unsigned keyword_hash(unsigned length, unsigned first, unsigned last) {
    return (length * 7 + first * 3 + last) & (KEYWORD_SLOTS - 1);
}

// The first eight characters of a name as a number: the character at i
// in bits 8i to 8i+7. The tokenizer builds it while it reads the name, so
// the keyword test needs no second look at the characters.
inline uint64_t add_to_word(uint64_t word, size_t at, char c) {
    return at < 8 ? word | uint64_t{static_cast<unsigned char>(c)} << (8 * at) : word;
}

uint64_t word_of(const char* text, size_t length) {
    uint64_t word = 0;
    for (size_t i = 0; i < length; i++) word = add_to_word(word, i, text[i]);
    return word;
}

struct KeywordSlot {
    uint64_t text;        // the keyword as a word (see add_to_word)
    uint8_t length;       // 0: empty slot
    int kind;
};

struct KeywordIndex {
    KeywordSlot slots[KEYWORD_SLOTS];
    KeywordIndex() : slots() {
        for (const KeywordRow& row : keyword_table) {
            size_t length = strlen(row.text);
            unsigned slot = keyword_hash(static_cast<unsigned>(length), static_cast<unsigned char>(row.text[0]),
                                         static_cast<unsigned char>(row.text[length - 1]));
            while (slots[slot].length) slot = (slot + 1) & (KEYWORD_SLOTS - 1);
            slots[slot] = {word_of(row.text, length), static_cast<uint8_t>(length), row.kind};
        }
    }
};

const KeywordIndex keyword_index;

// The keyword kind of the identifier of `length` characters whose first
// eight make `word`, if it is one.
void lookup_keyword_of_length(size_t length, uint64_t word) {
    if (length < 2 || length > LONGEST_KEYWORD) return;
    unsigned first = static_cast<unsigned>(word & 0xff);
    unsigned last = static_cast<unsigned>((word >> (8 * (length - 1))) & 0xff);
    for (unsigned slot = keyword_hash(static_cast<unsigned>(length), first, last);;
         slot = (slot + 1) & (KEYWORD_SLOTS - 1)) {
        const KeywordSlot& entry = keyword_index.slots[slot];
        if (!entry.length) return;
        if (entry.length == length && entry.text == word) {
            current_token = static_cast<TokenKind>(entry.kind);
            return;
        }
    }
}

}  // namespace

void lookup_keyword() {
    size_t length = strlen(token_identifier);
    lookup_keyword_of_length(length, word_of(token_identifier, length));
}

void expect_token(int kind) {
    if (current_token == kind) {
        next_token();
        return;
    }
    // A closing token or ';' is missing after the token before it: that
    // is the line the user must add it to.
    if (kind == TK_SEMICOLON || kind == TK_RPAREN || kind == TK_RBRACKET || kind == TK_RBRACE)
        report_error_after_token(6);
    else
        report_error(6);
}

namespace {

// Returns the length of the name and its first characters as a word.
//
// Common road: the whole name lies in the buffer being read and ends
// before its zero, so reading it cannot reach a new line. Its characters
// are taken straight from the buffer, as the calls of next_char for each
// would take them.
//
// Otherwise the name is collected apart and copied at the end: a
// directive met while the name runs on into the next piece of a long line
// reads tokens itself.
size_t read_identifier(uint64_t* word) {
    if (!end_of_input) {
        const char* p = line_position;
        while (is_ident_char(*p)) p++;
        if (*p != 0) {
            size_t length = static_cast<size_t>(p - line_position) + 1;
            if (length > IDENTIFIER_LIMIT) length = IDENTIFIER_LIMIT;
            const char* from = line_position - 1;  // current_char is the first character
            uint64_t w = 0;
            token_identifier[0] = static_cast<char>(current_char);
            w = add_to_word(w, 0, static_cast<char>(current_char));
            for (size_t i = 1; i < length; i++) {
                token_identifier[i] = from[i];
                w = add_to_word(w, i, from[i]);
            }
            token_identifier[length] = 0;
            line_position = p + 1;
            current_char = static_cast<signed char>(*p);
            current_token = TK_IDENTIFIER;
            *word = w;
            return length;
        }
    }
    char name[IDENTIFIER_LIMIT + 1];
    size_t length = 0;
    while (is_ident_char(current_char)) {
        if (length < IDENTIFIER_LIMIT) name[length++] = static_cast<char>(current_char);
        next_char();
    }
    name[length] = 0;
    memcpy(token_identifier, name, length + 1);
    current_token = TK_IDENTIFIER;
    *word = word_of(token_identifier, length);
    return length;
}

// Returns true when the identifier was a macro name and its text is now
// being read.
bool expand_macro() {
    if (!macro_symbols.head()) return false;  // no macro defined: nothing to look up
    if (expansion_depth >= EXPANSION_LIMIT) return false;  // read as a plain name
    if (!expansion_budget_left()) return false;            // likewise
    Symbol* macro = find_in_list(token_identifier, &macro_symbols);
    if (!macro) return false;
    begin_expansion(macro->text);
    next_char();
    return true;
}

// Blanks, tabs and newlines. Those that follow within the buffer are
// passed over in it, as the calls of next_char for each would; the end of
// the buffer (its zero is no blank) is left to next_char.
void skip_blanks() {
    while (is_space(current_char)) {
        if (!end_of_input) {
            const char* p = line_position;
            while (is_space(*p)) p++;
            line_position = p;
        }
        next_char();
    }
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

namespace {

void read_token() {
    for (;;) {
        skip_blanks();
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
            uint64_t word;
            size_t length = read_identifier(&word);
            if (expand_macro()) continue;
            lookup_keyword_of_length(length, word);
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

}  // namespace

void next_token() {
    previous_token_position = token_position;
    read_token();
    // The end of input stays where the last token was.
    if (current_token != TK_EOF) token_position = reading_position();
}
