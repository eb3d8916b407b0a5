// Source reader and listing: when a line is listed, where its errors go,
// lines cut into pieces, the last line without a newline, carriage
// returns, NUL bytes and the byte 255, and the final end of input.
#include "source_fixture.h"

namespace {

class Reader : public FrontTest {
protected:
    // Reads the whole source through the tokenizer and returns the listing.
    std::string listed(const std::string& text) {
        tokens(text);
        return listing();
    }
};

TEST_F(Reader, EveryLineIsListedWhenTheReaderMovesPastIt) {
    open_source("a\nb\nc\n");
    EXPECT_EQ(listing(), "");  // line 1 is still being read
    next_token();              // b: line 1 has been left
    EXPECT_EQ(listing(), "     1\ta\n");
    EXPECT_EQ(line_number, 2);
    next_token();
    next_token();  // end of input lists the third line
    EXPECT_EQ(current_token, TK_EOF);
    EXPECT_EQ(listing(), "     1\ta\n     2\tb\n     3\tc\n");
}

TEST_F(Reader, ErrorsFollowTheirLineLatestFirst) {
    open_source("x\ny\n");
    report_error(6);
    report_error(7);
    next_token();
    report_error(5);
    next_token();
    EXPECT_EQ(listing(), "     1\tx\n *** error 7\n *** error 6\n     2\ty\n *** error 5\n");
    EXPECT_EQ(error_count, 3);
    EXPECT_EQ(pending_error_count(), 0);
}

TEST_F(Reader, ErrorsAfterEndOfInputAreCountedNotListed) {
    open_source("x\n");
    next_token();
    EXPECT_EQ(current_token, TK_EOF);
    report_error(6);
    EXPECT_EQ(error_count, 1);
    EXPECT_EQ(listing(), "     1\tx\n");
    // End of input is final: nothing more is read, listed or numbered.
    int line = line_number;
    for (int i = 0; i < 3; i++) EXPECT_EQ(next_char(), -1);
    EXPECT_EQ(read_source_line(true), 1);
    EXPECT_EQ(line_number, line);
    EXPECT_EQ(listing(), "     1\tx\n");
}

TEST_F(Reader, LongLinesArriveInPiecesOf130) {
    const std::string a(130, 'a'), b(70, 'b');
    // The first piece has no newline of its own: the next number follows
    // it on the same line of the listing.
    EXPECT_EQ(listed(a + b + "\nz\n"), "     1\t" + a + "     2\t" + b + "\n     3\tz\n");
    SetUp();
    // Exactly 130 characters: the newline makes a piece of its own.
    EXPECT_EQ(listed(a + "\n"), "     1\t" + a + "     2\t\n");
    SetUp();
    // A name is not cut by the piece boundary: only the listing sees it.
    std::string long_name(125, 'n');
    open_source("int " + long_name + "xyz;\n");
    next_token();
    EXPECT_EQ(std::string(token_identifier), std::string(19, 'n'));
}

TEST_F(Reader, LastLineWithoutNewline) {
    EXPECT_EQ(listed("a\nb"), "     1\ta\n     2\tb");
    SetUp();
    EXPECT_EQ(listed(""), "");
}

TEST_F(Reader, CarriageReturnBeforeNewlineIsNotPartOfTheLine) {
    const std::string p129(129, 'p'), p130(130, 'p');
    struct Case {
        std::string source, listing;
        int errors;
    } cases[] = {
        {"a\r\nb\r\n", "     1\ta\n     2\tb\n", 0},
        // The CR ends one piece of 130 characters, the newline would start
        // the next: one line of 129 characters and its newline.
        {p129 + "\r\nq\n", "     1\t" + p129 + "\n     2\tq\n", 0},
        {p130 + "\r\nq\n", "     1\t" + p130 + "     2\t\n     3\tq\n", 0},
        // A CR anywhere else stays and begins no token.
        {"a\rb\n", "     1\ta\rb\n *** error 1\n", 1},
        {"a\r\r\n", "     1\ta\r\n *** error 1\n", 1},
        {"a\r", "     1\ta\r", 1},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.source);
        EXPECT_EQ(listed(c.source), c.listing);
        EXPECT_EQ(error_count, c.errors);
    }
}

TEST_F(Reader, NulByteEndsTheTextOfItsLine) {
    const std::string source("ab\0cd\nef\n\0\ngh\0", 15);
    EXPECT_EQ(tokens(source), "0:ab 0:ef 0:gh");
    EXPECT_EQ(listing(), "     1\tab\n     2\tef\n     3\t\n     4\tgh");
    EXPECT_EQ(error_count, 0);
}

TEST_F(Reader, Byte255IsACharacterNotEndOfInput) {
    EXPECT_EQ(tokens("a \xff b\n'\xff' \"\xff\" /* \xff */ c\n"), "0:a 0:b 2:-1 4:\xff 0:c");
    EXPECT_EQ(listed_errors(), std::vector<int>{1});
    SetUp();
    // The byte right at the end of the file is still only a character.
    EXPECT_EQ(tokens("a\xff"), "0:a");
    EXPECT_EQ(error_count, 1);
}

TEST_F(Reader, ManyPendingErrorsAreAllKept) {
    tokens(std::string(300, '@') + "\n");
    EXPECT_EQ(error_count, 300);
    EXPECT_EQ(listed_errors(), std::vector<int>(300, 1));
}

TEST_F(Reader, DirectiveInsideACommentIsADirective) {
    EXPECT_EQ(tokens("/* open\n#define C 7\n*/ C\n"), "2:7");
    EXPECT_EQ(listing(), "     1\t/* open\n     2\t#define C 7\n     3\t*/ C\n");
}

TEST_F(Reader, ExpansionReturnsToTheCharacterAfterTheName) {
    static const char text[] = "12\n";
    open_source("x+y\n");
    EXPECT_EQ(current_char, '+');
    begin_expansion(text);
    EXPECT_EQ(expansion_depth, 1);
    next_char();  // the text's first character; '+' is saved for later
    next_token();
    EXPECT_EQ(describe_token(), "2:12");
    next_token();
    EXPECT_EQ(current_token, TK_PLUS);
    EXPECT_EQ(expansion_depth, 0);
}

TEST_F(Reader, ResetStartsAFileAfresh) {
    open_source("a\nb\n");
    report_error(3);
    open_source("c\n");
    EXPECT_EQ(error_count, 0);
    EXPECT_EQ(pending_error_count(), 0);
    EXPECT_EQ(line_number, 1);
    EXPECT_FALSE(end_of_input);
    EXPECT_EQ(describe_token(), "0:c");
}

}  // namespace
