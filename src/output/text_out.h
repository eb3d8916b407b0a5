// Text output without printf: writers stage their text in a buffer kept
// for each output file and hand it to stdio in large pieces. Numbers are
// formatted by hand; the formats are those of printf that the files use
// ("%d", "%u", "%6d", "%06x", "%-10s").
//
// Two modes. By default a writer's text goes to stdio when the writer
// ends (text_end), so the stream holds everything written so far. While a
// source file is compiled the driver holds the text back (text_hold):
// the staged text then goes out only when a stage is full, when another
// stream needs the stage, and at text_release. In that mode every write
// to the two outputs must go through these functions, or the order of
// the file would change.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>

constexpr size_t TEXT_STAGE_SIZE = 64 * 1024;

struct TextStage {
    FILE* file;        // where the staged text goes, null when unused
    size_t length;     // bytes staged
    char data[TEXT_STAGE_SIZE];
};

extern TextStage* text_current;  // the stage being written
extern bool text_held;           // text is held back until a stage is full

// Selects the stage of `file` (taking over the other stage, after writing
// what it holds, when neither belongs to the file yet).
void text_select(FILE* file);
// Writes what the current stage holds to its file and empties it.
void text_flush();
// Writes what every stage holds.
void text_flush_all();
// Holds text back until text_release, which writes everything staged.
void text_hold();
void text_release();

inline void text_begin(FILE* file) {
    if (!text_current || text_current->file != file) text_select(file);
}

// Ends a writer's call: unless text is held back, it goes to stdio now.
inline void text_end() {
    if (!text_held) text_flush();
}

inline void text_char(char c) {
    if (text_current->length == TEXT_STAGE_SIZE) text_flush();
    text_current->data[text_current->length++] = c;
}

// The road of text_bytes when the stage has no room for the text.
void text_bytes_refill(const char* text, size_t length);

inline void text_bytes(const char* text, size_t length) {
    TextStage* stage = text_current;
    if (length <= TEXT_STAGE_SIZE - stage->length) {
        memcpy(stage->data + stage->length, text, length);
        stage->length += length;
    } else {
        text_bytes_refill(text, length);
    }
}

// A string up to its terminating zero ("%s"); a null pointer is written
// as printf writes it.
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
