// Tokenizer: the token table (longest match of operators, numbers in three
// bases, floating constants, character constants and strings with their
// escapes and limits), keywords, and the error codes 0, 1, 2 and 6.
#include "source_fixture.h"

namespace {

struct TokenCase {
    const char* source;
    const char* tokens;
    std::vector<int> errors;  // in listing order: the latest of a line first
};

class Tokenizer : public FrontTest {};

TEST_F(Tokenizer, TokenTable) {
    // Each source gets a final newline, so that the errors of its last
    // token are listed (an error reported after the last line has been
    // listed is only counted).
    const TokenCase cases[] = {
        // Operators: the longest token a character starts.
        {"a+++b", "0:a 29 6 0:b", {}},
        {"x^=1", "0:x 36 19 2:1", {}},
        {"a<<=b>>=c<<d>>e", "0:a 25 0:b 26 0:c 10 0:d 11 0:e", {}},
        {"< <= > >= == != = !", "15 16 17 18 13 14 19 47", {}},
        {"-- -= -> - ++ += +", "30 21 43 7 29 20 6", {}},
        {"*= * /= / %= %", "22 8 23 9 24 12", {}},
        {"&& &= & || |= |", "46 27 49 45 28 48", {}},
        {"~?:;,.()[]{}", "32 31 34 35 33 44 41 42 37 38 39 40", {}},
        {"a->b", "0:a 43 0:b", {}},
        // Comments do not nest; "**/" ends one.
        {"/* a ** b */ x", "0:x", {}},
        {"/* /* */ */", "8 9", {}},
        {"a/**/b", "0:a 0:b", {}},
        {"x /* never closed\n", "0:x", {}},
        // Numbers: octal and hexadecimal after a 0, no suffixes.
        {"0x1F 017 08", "2:31 2:15 2:0 2:8", {}},
        {"0.5", "2:0 44 2:5", {}},
        {"0X1f 0x 0", "2:31 2:0 2:0", {}},
        {"10L 12ab 0x1g 09", "2:10 0:L 2:12 0:ab 2:1 0:g 2:0 2:9", {}},
        {"4294967297 2147483648", "2:1 2:-2147483648", {}},
        // Floating constants carry no value; 1e+3 is 1e, + and 3.
        {"1.5 2e-3 7E10 1e+3", "5 5 5 5 6 2:3", {}},
        {"3e300 2e255 1.e-256", "5 5 5", {2, 2}},
        // Character constants.
        {"'\\101' '\\n' '\\z' 'a'", "2:65 2:10 2:122 2:97", {}},
        {"'\\b' '\\f' '\\r' '\\t' '\\\\' '\\'' '\\\"'", "2:8 2:12 2:13 2:9 2:92 2:39 2:34", {}},
        {"'\\377' '\\0' '\\1234'", "2:255 2:0 2:83 2:4 2:-1", {0, 0}},
        {"'\xe9' '\xff'", "2:-23 2:-1", {}},
        {"'ab'\n", "2:97 0:b 2:-1", {0, 0}},
        {"'", "2:-1", {0}},
        // String literals.
        {"\"a\\tb\\n\"", "4:a\tb\n", {}},
        {"\"ab\\\ncd\"", "4:abcd", {}},
        {"\"abc\nx", "4:abc 0:x", {0}},
        {"\"a\\8b\"", "4:a", {}},
        {"\"\\q\\\"\\'\"", "4:q\"'", {}},
        {"\"\xff\"", "4:\xff", {}},
        // Identifiers: 19 significant characters, $ and _ allowed.
        {"$name _name name$1", "0:$name 0:_name 0:name$1", {}},
        {"abcdefghijklmnopqrstuvwxy", "0:abcdefghijklmnopqrs", {}},
        {"Int INT int", "0:Int 0:INT 50", {}},
        // Characters that begin no token are skipped with error 1.
        {"a @ ` \\ b", "0:a 0:b", {1, 1, 1}},
        {"a\rb\fc\vd", "0:a 0:b 0:c 0:d", {1, 1, 1}},
        {" #x", "0:x", {1}},
        {"a \xff b", "0:a 0:b", {1}},
        {"\x01\x7f", "", {1, 1}},
    };
    for (const TokenCase& c : cases) {
        SetUp();
        SCOPED_TRACE(c.source);
        EXPECT_EQ(tokens(std::string(c.source) + "\n"), c.tokens);
        EXPECT_EQ(listed_errors(), c.errors);
        TearDown();
    }
}

TEST_F(Tokenizer, StringLengthLimit) {
    const std::string s120(120, 's');
    // Exactly 120 characters: accepted as they are.
    EXPECT_EQ(tokens("\"" + s120 + "\""), "4:" + s120);
    EXPECT_EQ(listed_errors(), std::vector<int>{});
    SetUp();
    // 121: cut after 120 with error 0; the 121st character is read as
    // source and the closing quote opens a new literal that the line ends.
    EXPECT_EQ(tokens("\"" + s120 + "t\"\n"), "4:" + s120 + " 0:t 4:");
    EXPECT_EQ(listed_errors(), (std::vector<int>{0, 0}));
}

TEST_F(Tokenizer, EveryKeywordHasItsKind) {
    for (const KeywordRow& row : keyword_table) {
        SetUp();
        SCOPED_TRACE(row.text);
        open_source(std::string(row.text) + " " + row.text + "x");
        EXPECT_EQ(current_token, row.kind);
        next_token();
        EXPECT_EQ(current_token, TK_IDENTIFIER);
        TearDown();
    }
    const std::pair<const char*, int> spot_checks[] = {
        {"int", 50}, {"void", 51}, {"unsigned", 59}, {"auto", 60}, {"typedef", 63},
        {"static", 64}, {"goto", 65}, {"continue", 69}, {"default", 77}, {"enum", 78},
    };
    for (auto [text, kind] : spot_checks) {
        SetUp();
        open_source(text);
        EXPECT_EQ(current_token, kind) << text;
        TearDown();
    }
}

TEST_F(Tokenizer, IdentifiersEqualInTheirFirst19Characters) {
    open_source("abcdefghijklmnopqrsXYZ abcdefghijklmnopqrs_other");
    std::string first = token_identifier;
    next_token();
    EXPECT_EQ(first, token_identifier);
    EXPECT_EQ(first.size(), 19u);
}

TEST_F(Tokenizer, EndOfInputIsStable) {
    open_source("x");
    next_token();
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(current_token, TK_EOF);
        next_token();
    }
    EXPECT_EQ(current_char, -1);
}

TEST_F(Tokenizer, ExpectTokenConsumesOnlyTheExpectedToken) {
    open_source("; )\n");
    expect_token(TK_SEMICOLON);
    EXPECT_EQ(current_token, TK_RPAREN);
    expect_token(TK_COMMA);  // error 6, not consumed
    EXPECT_EQ(current_token, TK_RPAREN);
    EXPECT_EQ(error_count, 1);
    expect_token(TK_RPAREN);
    EXPECT_EQ(current_token, TK_EOF);
    EXPECT_EQ(listed_errors(), std::vector<int>{6});
}

TEST_F(Tokenizer, CharacterClasses) {
    EXPECT_TRUE(is_space(' ') && is_space('\t') && is_space('\n'));
    EXPECT_FALSE(is_space('\r') || is_space('\f') || is_space('\v'));
    EXPECT_TRUE(is_ident_char('_') && is_ident_char('$') && is_ident_char('z'));
    EXPECT_FALSE(is_alnum('_') || is_alnum(-23) || is_digit(-1) || is_ident_char(-128));
    EXPECT_EQ(digit_value('7'), 7);
    EXPECT_EQ(digit_value('a'), 10);
    EXPECT_EQ(digit_value('Z'), 35);
    EXPECT_EQ(digit_value('_'), -1);
}

// A line read by the parsers' look-ahead: blanks skipped with next_char,
// then the tokenizer goes on from current_char.
TEST_F(Tokenizer, LookAheadThenTokenizerGoesOn) {
    open_source("name  \n  : x");
    while (is_space(current_char)) next_char();
    EXPECT_EQ(current_char, ':');
    next_token();
    EXPECT_EQ(current_token, TK_COLON);
    next_token();
    EXPECT_EQ(describe_token(), "0:x");
}

}  // namespace
