// Symbol names in the assembly text. A C name that a Motorola-style
// assembler would read as a register (d0, a7, sp, pc, sr, ...) is written
// with the mark "c." before it: "c.sp" is a plain assembler symbol that no
// C name can be, since C names hold no dot. pass68-gas turns it back into
// the bare name, which GNU as takes for a symbol (its registers carry a
// "%"), so such names link with code compiled by other compilers.
#pragma once
#include <cstddef>

namespace symbol_names_detail {

inline char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool same_letters(const char* name, const char* word, size_t length) {
    for (size_t i = 0; i < length; i++)
        if (word[i] == 0 || lower(name[i]) != word[i]) return false;
    return word[length] == 0;
}

}  // namespace symbol_names_detail

// The mark put before a register-like name.
constexpr char REGISTER_NAME_MARK[] = "c.";

// True when the `length` characters of `name` spell a register of the
// 68000 family, in any letter case: d0-d7, a0-a7, and the named ones,
// with the control registers of its successors, which assemblers reserve
// as well.
inline bool names_a_register(const char* name, size_t length) {
    using namespace symbol_names_detail;
    if (length < 2 || length > 3) return false;
    // Most names are told apart by their first letter.
    switch (lower(name[0])) {
    case 'a': return length == 2 && name[1] >= '0' && name[1] <= '7';
    case 'd': return (length == 2 && name[1] >= '0' && name[1] <= '7') || same_letters(name, "dfc", length);
    case 's':
        return same_letters(name, "sp", length) || same_letters(name, "sr", length) ||
               same_letters(name, "ssp", length) || same_letters(name, "sfc", length);
    case 'f': return same_letters(name, "fp", length);
    case 'p': return same_letters(name, "pc", length);
    case 'c': return same_letters(name, "ccr", length);
    case 'u': return same_letters(name, "usp", length);
    case 'v': return same_letters(name, "vbr", length);
    default: return false;
    }
}

// Stages `name` in the text being written (inside text_begin/text_end),
// marked when it names a register.
void text_symbol_name(const char* name);
