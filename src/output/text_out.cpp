// Staged text output: the formatting helpers behind the writers of the
// assembly file and the listing.
#include "output/text_out.h"

TextStage text_stage;

void text_flush() {
    if (text_stage.length && text_stage.file)
        fwrite(text_stage.data, 1, static_cast<size_t>(text_stage.length), text_stage.file);
    text_stage.length = 0;
}

void text_bytes(const char* text, size_t length) {
    if (length > static_cast<size_t>(TEXT_STAGE_SIZE - text_stage.length)) {
        text_flush();
        // Longer than the whole stage (a very long file name): straight on.
        if (length > static_cast<size_t>(TEXT_STAGE_SIZE)) {
            if (text_stage.file) fwrite(text, 1, length, text_stage.file);
            return;
        }
    }
    memcpy(text_stage.data + text_stage.length, text, length);
    text_stage.length += static_cast<int>(length);
}

namespace {

// The decimal digits of `value`, written backwards from `end`; returns
// the first digit.
char* digits_before(char* end, unsigned long long value) {
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    return end;
}

}  // namespace

void text_long_unsigned(unsigned long long value) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* first = digits_before(end, value);
    text_bytes(first, static_cast<size_t>(end - first));
}

void text_unsigned(uint32_t value) { text_long_unsigned(value); }

void text_decimal(int32_t value) {
    if (value < 0) {
        text_char('-');
        text_long_unsigned(0ull - static_cast<long long>(value));
    } else {
        text_long_unsigned(static_cast<unsigned long long>(value));
    }
}

void text_decimal_padded(int32_t value, int width) {
    char digits[24];
    char* end = digits + sizeof digits;
    bool negative = value < 0;
    unsigned long long magnitude =
        negative ? 0ull - static_cast<long long>(value) : static_cast<unsigned long long>(value);
    char* first = digits_before(end, magnitude);
    if (negative) *--first = '-';
    for (int length = static_cast<int>(end - first); length < width; length++) text_char(' ');
    text_bytes(first, static_cast<size_t>(end - first));
}

void text_hex(uint32_t value, int width) {
    char digits[16];
    char* end = digits + sizeof digits;
    char* first = end;
    do {
        *--first = "0123456789abcdef"[value & 15];
        value >>= 4;
    } while (value);
    while (end - first < width && first > digits) *--first = '0';
    text_bytes(first, static_cast<size_t>(end - first));
}

void text_string_padded(const char* text, int width) {
    if (!text) text = "(null)";
    size_t length = strlen(text);
    text_bytes(text, length);
    for (size_t column = length; column < static_cast<size_t>(width); column++) text_char(' ');
}
