// Text output without printf: a writer stages the text of one call (a
// line, or the part of a line it owns) in a small buffer and hands it to
// stdio in one fwrite. Numbers are formatted by hand; the formats are
// those of printf that the files use ("%d", "%u", "%6d", "%06x", "%-10s").
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>

constexpr int TEXT_STAGE_SIZE = 1024;

struct TextStage {
    FILE* file;        // where the staged text goes
    int length;        // bytes staged
    char data[TEXT_STAGE_SIZE];
};

extern TextStage text_stage;

// Writes the staged bytes to the stage's file and empties the stage.
void text_flush();

// Starts staging text for `file` (whatever was staged before is written).
inline void text_begin(FILE* file) {
    if (text_stage.length) text_flush();
    text_stage.file = file;
}

// Ends the call: the staged text goes to stdio.
inline void text_end() {
    if (text_stage.length) text_flush();
}

inline void text_char(char c) {
    if (text_stage.length == TEXT_STAGE_SIZE) text_flush();
    text_stage.data[text_stage.length++] = c;
}

void text_bytes(const char* text, size_t length);

// A string up to its terminating zero ("%s").
// A null pointer is written as printf writes it.
inline void text_string(const char* text) {
    if (!text) text = "(null)";
    text_bytes(text, strlen(text));
}

// "%d" and "%u".
void text_decimal(int32_t value);
void text_unsigned(uint32_t value);
// "%lld" of a value that is not negative.
void text_long_unsigned(unsigned long long value);
// "%Wd": right-aligned in `width` columns, blanks in front.
void text_decimal_padded(int32_t value, int width);
// "%0Wx": lower-case hexadecimal, zeros in front up to `width` digits.
void text_hex(uint32_t value, int width);
// "%-Ws": the string, then blanks up to `width` columns.
void text_string_padded(const char* text, int width);
