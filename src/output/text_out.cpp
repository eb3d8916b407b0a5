// Staged text output: the formatting helpers behind the writers of the
// assembly file and the listing.
#include "output/text_out.h"

#include <cerrno>
#include <cstdint>

#include "driver/output_files.h"

namespace {

TextStage stages[2];

// A write that fails is recorded with its cause for the close of the file.
void write_text(const char* text, size_t length, FILE* file) {
    if (fwrite(text, 1, length, file) != length) note_write_failure(file, errno);
}

void write_stage(TextStage* stage) {
    if (stage->length && stage->file) write_text(stage->data, stage->length, stage->file);
    stage->length = 0;
}

}  // namespace

TextStage* text_current = &stages[0];

const char digit_pairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
bool text_held;

void text_select(FILE* file) {
    for (TextStage& stage : stages) {
        if (stage.file == file) {
            text_current = &stage;
            return;
        }
    }
    // Neither stage is the file's: the one not in use (or not current)
    // is written out and taken over.
    TextStage* other = stages[0].file == nullptr  ? &stages[0]
                       : stages[1].file == nullptr ? &stages[1]
                       : text_current == &stages[0] ? &stages[1]
                                                     : &stages[0];
    write_stage(other);
    other->file = file;
    text_current = other;
}

void text_flush() { write_stage(text_current); }

void text_flush_all() {
    for (TextStage& stage : stages) write_stage(&stage);
}

void text_hold() { text_held = true; }

void text_release() {
    text_flush_all();
    text_held = false;
}

void text_reset() {
    for (TextStage& stage : stages) {
        stage.file = nullptr;
        stage.length = 0;
    }
    text_current = &stages[0];
    text_held = false;
}

void text_bytes_refill(const char* text, size_t length) {
    text_flush();
    // Longer than a whole stage: straight on to the stream.
    if (length > TEXT_STAGE_SIZE) {
        if (text_current->file) write_text(text, length, text_current->file);
        return;
    }
    memcpy(text_current->data, text, length);
    text_current->length = length;
}

namespace {

// The decimal digits of `value`, written backwards from `end`; returns
// the first digit.
char* digits_before(char* end, uint32_t value) {
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    return end;
}

char* long_digits_before(char* end, unsigned long long value) {
    while (value > UINT32_MAX) {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return digits_before(end, static_cast<uint32_t>(value));
}

}  // namespace

void text_long_unsigned(unsigned long long value) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* first = long_digits_before(end, value);
    text_bytes(first, static_cast<size_t>(end - first));
}

// The lines are listed in order, so the text of the last number is kept
// and counted up by one; any other number is formatted anew. The kept
// text is copied out before it is counted up, the digits are read from
// the kept text (written a line ago), and each digit changed is stored to
// both places: reading back bytes just stored would wait for the stores.
void text_line_number(int32_t number) {
    static int32_t last_number = -1;
    static char last_text[16] = "     0\t";
    static size_t last_length = 7;
    if (number == last_number + 1 && number > 0 && last_length == 7) {
        char* at = text_reserve(16);
        memcpy(at, last_text, 8);
        // Count up in the six columns; a carry past them means seven
        // digits, which the general road below writes.
        int column = 5;
        while (column >= 0 && last_text[column] == '9') column--;
        char old = column >= 0 ? last_text[column] : 0;
        if (column >= 0 && (old == ' ' || (old >= '0' && old <= '8'))) {
            char digit = old == ' ' ? '1' : static_cast<char>(old + 1);
            at[column] = last_text[column] = digit;
            for (int i = column + 1; i <= 5; i++) at[i] = last_text[i] = '0';
            last_number = number;
            text_commit(at + 7);
            return;
        }
    }
    char digits[12];
    char* end = put_decimal(digits, number);
    size_t length = static_cast<size_t>(end - digits);
    size_t width = length < 6 ? 6 : length;
    memset(last_text, ' ', width - length);
    memcpy(last_text + width - length, digits, length);
    last_text[width] = '\t';
    last_length = width + 1;
    last_number = number;
    text_bytes(last_text, last_length);
}

void text_decimal_padded(int32_t value, int width) {
    char digits[12];
    char* end = put_decimal(digits, value);
    for (int length = static_cast<int>(end - digits); length < width; length++) text_char(' ');
    text_bytes(digits, static_cast<size_t>(end - digits));
}

// Written in place, from the last digit back: the digits are not read
// back from a buffer they were just stored to.
void text_hex(uint32_t value, int width) {
    int digits = 1;
    for (uint32_t rest = value >> 4; rest; rest >>= 4) digits++;
    if (width > 16) width = 16;
    int length = digits > width ? digits : width;
    char* at = text_reserve(16);
    char* p = at + length;
    for (int i = 0; i < length; i++, value >>= 4) *--p = "0123456789abcdef"[value & 15];
    text_commit(at + length);
}

void text_string_padded(const char* text, int width) {
    if (!text) text = "(null)";
    size_t length = strlen(text);
    text_bytes(text, length);
    if (length < static_cast<size_t>(width) && width <= 16) {
        // Sixteen blanks copied in one piece, as many kept as are needed.
        static const char blanks16[17] = "                ";
        char* at = text_reserve(16);
        memcpy(at, blanks16, 16);
        text_commit(at + (static_cast<size_t>(width) - length));
        return;
    }
    for (size_t column = length; column < static_cast<size_t>(width); column++) text_char(' ');
}
