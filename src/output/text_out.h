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
// Drops whatever is staged, unwritten: no stage belongs to a file, nothing
// is held back. For a fresh start, when the files the stages wrote to are
// finished or closed.
void text_reset();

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

// Room for `room` bytes written straight into the current stage: the
// caller writes them from the returned pointer on and hands back the end
// of what it wrote to text_commit. `room` must not exceed the stage.
inline char* text_reserve(size_t room) {
    if (TEXT_STAGE_SIZE - text_current->length < room) text_flush();
    return text_current->data + text_current->length;
}

inline void text_commit(const char* end) {
    text_current->length = static_cast<size_t>(end - text_current->data);
}

// The digit pairs 00 to 99, for writing two digits at a time.
extern const char digit_pairs[201];

// Writes the decimal digits of `value` at `at` ("%u"); returns their end.
// At most 10 characters.
inline char* put_unsigned(char* at, uint32_t value) {
    int length = value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : value < 10000 ? 4
               : value < 100000 ? 5 : value < 1000000 ? 6 : value < 10000000 ? 7
               : value < 100000000 ? 8 : value < 1000000000 ? 9 : 10;
    char* end = at + length;
    char* p = end;
    while (value >= 100) {
        unsigned pair = (value % 100) * 2;
        value /= 100;
        *--p = digit_pairs[pair + 1];
        *--p = digit_pairs[pair];
    }
    if (value >= 10) {
        *--p = digit_pairs[value * 2 + 1];
        *--p = digit_pairs[value * 2];
    } else {
        *--p = static_cast<char>('0' + value);
    }
    return end;
}

// "%d": at most 11 characters.
inline char* put_decimal(char* at, int32_t value) {
    if (value < 0) {
        *at++ = '-';
        return put_unsigned(at, 0u - static_cast<uint32_t>(value));
    }
    return put_unsigned(at, static_cast<uint32_t>(value));
}

// A string up to its terminating zero ("%s"); a null pointer is written
// as printf writes it.
inline void text_string(const char* text) {
    if (!text) text = "(null)";
    text_bytes(text, strlen(text));
}

// "%d" and "%u".
inline void text_decimal(int32_t value) { text_commit(put_decimal(text_reserve(12), value)); }
inline void text_unsigned(uint32_t value) { text_commit(put_unsigned(text_reserve(12), value)); }
// "%lld" of a value that is not negative.
void text_long_unsigned(unsigned long long value);
// "%6d\t", the number of a listed line.
void text_line_number(int32_t number);
// "%Wd": right-aligned in `width` columns, blanks in front.
void text_decimal_padded(int32_t value, int width);
// "%0Wx": lower-case hexadecimal, zeros in front up to `width` digits.
void text_hex(uint32_t value, int width);
// "%-Ws": the string, then blanks up to `width` columns.
void text_string_padded(const char* text, int width);
