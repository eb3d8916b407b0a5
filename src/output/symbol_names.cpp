// Register-like names: the 68000's registers and the control registers of
// its successors, which assemblers reserve as well.
#include "output/symbol_names.h"

#include <cstring>

#include "output/text_out.h"

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_letters(const char* name, const char* word, size_t length) {
    for (size_t i = 0; i < length; i++)
        if (lower(name[i]) != word[i]) return false;
    return word[length] == 0;
}

const char* const named_registers[] = {"sp", "fp", "pc", "sr", "ccr", "usp", "ssp", "vbr", "sfc", "dfc"};

}  // namespace

bool names_a_register(const char* name, size_t length) {
    if (length < 2 || length > 3) return false;
    char first = lower(name[0]);
    if (length == 2 && (first == 'd' || first == 'a') && name[1] >= '0' && name[1] <= '7') return true;
    for (const char* word : named_registers)
        if (same_letters(name, word, length)) return true;
    return false;
}

void text_symbol_name(const char* name) {
    size_t length = strlen(name);
    if (names_a_register(name, length)) text_bytes("c%", 2);
    text_bytes(name, length);
}
