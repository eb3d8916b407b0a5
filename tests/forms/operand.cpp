// Operands in pass68's Motorola-style notation, read into addressing modes.
#include <cctype>
#include <vector>

#include "forms.h"

namespace {

// Turns the text of one operand into an addressing mode, a register number and a value. The
// notations are tried in a fixed order, from registers and immediates through the parenthesised
// forms and register lists to a bare expression, taken as an absolute address; the order matters
// because a register or a list would also read as an expression of names. Displacements,
// immediates and addresses share one expression parser. It does not look names up: a name makes
// the value unknown instead of making the parse fail.
bool is_name_start(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '%';
}

// A $ may continue a name but not start one, since at the start of a term it introduces a
// hexadecimal number.
bool is_name_char(char c) {
    return is_name_start(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$';
}

// "d0".."d7" -> 0..7, "a0".."a7" and "sp" -> 8..15, else -1.
int register_number(const std::string& text) {
    // Only lower case matches; "D0" is no register here and ends up as a name, thus an absolute
    // address.
    if (text == "sp") return 15;
    if (text.size() != 2 || text[1] < '0' || text[1] > '7') return -1;
    if (text[0] == 'd') return text[1] - '0';
    if (text[0] == 'a') return 8 + (text[1] - '0');
    return -1;
}

int address_register(const std::string& text) {
    int reg = register_number(text);
    // Numbers from 8 up are address registers, so "a3" gives 11 and then 3, while "d3" gives -1
    // like any text that is no register.
    return reg >= 8 ? reg - 8 : -1;
}

// An index register: Dn or An with an optional ".w" or ".l".
bool is_index_register(std::string text) {
    if (text.size() > 2 && text[text.size() - 2] == '.') {
        char size = text.back();
        if (size != 'w' && size != 'l' && size != 'W' && size != 'L') return false;
        text.resize(text.size() - 2);
    }
    return register_number(text) >= 0;
}

std::vector<std::string> split(const std::string& text, char sep) {
    // Starting with one part means the result is never empty, so callers may read element 0 even
    // for empty text.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == sep)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// A movem register list: "d0-d3/a2/a5", at least two registers.
bool is_register_list(const std::string& text) {
    if (text.find('/') == std::string::npos && text.find('-') == std::string::npos) return false;
    for (const std::string& item : split(text, '/')) {
        std::vector<std::string> ends = split(item, '-');
        if (ends.size() > 2) return false;
        for (const std::string& end : ends)
            if (register_number(end) < 0) return false;
        // A range must ascend in the numbering that puts a0 after d7: "d0-a2" runs from 0 to 10
        // and passes, "d3-d0" and "d3-d3" do not.
        if (ends.size() == 2 && register_number(ends[0]) >= register_number(ends[1])) return false;
    }
    return true;
}

// The parenthesised modes: (An), d16(An), d8(An,Xn), d16(PC), d8(PC,Xn).
bool parse_based(const std::string& text, size_t open, Operand& out, std::string& reason) {
    if (text.back() != ')') {
        reason = "text after the closing parenthesis";
        return false;
    }
    std::string disp = text.substr(0, open);
    // For "4(a0,d1)" open is 1 and the size 8, so the 5 characters "a0,d1" are taken.
    std::vector<std::string> inside = split(text.substr(open + 1, text.size() - open - 2), ',');
    // A missing displacement counts as a known 0; left unknown, "4(a0)" would pass but the indexed
    // "(a0,d1)" would be refused as an address used for a displacement.
    out.value.known = true;
    out.value.number = 0;
    if (!disp.empty() && !parse_value(disp, out.value)) {
        reason = "displacement is no constant expression";
        return false;
    }
    if (inside.size() == 1) {
        if (inside[0] == "pc") {
            out.mode = M_PCDISP;
            return true;
        }
        out.reg = address_register(inside[0]);
        // The spelling decides, not the value: "0(a0)" is M_DISP although its displacement is 0.
        out.mode = disp.empty() ? M_IND : M_DISP;
    } else if (inside.size() == 2 && inside[0] == "pc" && is_index_register(inside[1])) {
        out.mode = M_PCINDEX;
        return true;
    } else if (inside.size() == 2 && inside[1] == "pc" && register_number(inside[0]) >= 0 &&
               register_number(inside[0]) < 8) {
        out.mode = M_PCINDEX;  // pass68 writes the PC-relative index as d(Dn,pc)
        return true;
    } else if (inside.size() == 2 && is_index_register(inside[1])) {
        // Only the base is kept; the index register has been checked but is not stored.
        out.reg = address_register(inside[0]);
        out.mode = M_INDEX;
    } else {
        reason = "no base register and index of the 68000";
        return false;
    }
    if (out.reg < 0) {
        reason = "base is not an address register";
        return false;
    }
    return true;
}

bool parse_number(const std::string& text, size_t& at, int64_t& value) {
    int base = 10;
    if (text[at] == '$') {
        base = 16;
        ++at;
    }
    size_t start = at;
    value = 0;
    while (at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at]))) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10;
        if (digit >= base) return false;
        // The value stops growing once it reaches 2^40, so even a very long digit string stays
        // below 2^44 and cannot overflow 64 bits.
        if (value < (int64_t(1) << 40)) value = value * base + digit;  // far out of every range
        ++at;
    }
    // Requires at least one digit and a clean end: "$" alone and "12x" both fail.
    return at > start && (at == text.size() || !is_name_char(text[at]));
}

}  // namespace

bool parse_value(const std::string& text, Value& out) {
    out.known = true;
    out.number = 0;
    size_t at = 0;
    int sign = 1;
    bool want_term = true;
    while (at < text.size()) {
        char c = text[at];
        if (want_term && c == '-') {
            // Each further minus flips the sign, so "4--2" sums to 6.
            sign = -sign;
            ++at;
            continue;
        }
        if (want_term) {
            if (is_name_start(c)) {
                while (at < text.size() && is_name_char(text[at])) ++at;
                // Parsing goes on after a name, to check the rest of the syntax. In "L3-2" number
                // becomes -2, which means nothing while known is false.
                out.known = false;
            } else {
                int64_t number;
                if (!parse_number(text, at, number)) return false;
                out.number += sign * number;
            }
            want_term = false;
            continue;
        }
        if (c != '+' && c != '-') return false;
        sign = c == '+' ? 1 : -1;
        want_term = true;
        ++at;
    }
    // A term still wanted at the end means empty text or a trailing operator, as in "x+".
    return !want_term;
}

bool parse_operand(const std::string& text, Operand& out, std::string& reason) {
    out = Operand();
    if (text.empty()) {
        reason = "empty operand";
        return false;
    }
    int reg = register_number(text);
    if (reg >= 0) {
        out.mode = reg < 8 ? M_DN : M_AN;
        out.reg = reg & 7;
        return true;
    }
    if (text[0] == '#') {
        out.mode = M_IMM;
        out.hex_imm = text.size() > 1 && text[1] == '$';
        if (parse_value(text.substr(1), out.value)) return true;
        reason = "immediate is no constant expression";
        return false;
    }
    // Must come before the general parenthesis case, which would take the minus for a displacement
    // and reject it. "-(a7)" has 5 characters, of which the middle 2 name the register.
    if (text.size() > 3 && text.compare(0, 2, "-(") == 0 && text.back() == ')') {
        out.mode = M_PREDEC;
        out.reg = address_register(text.substr(2, text.size() - 3));
    } else if (text.size() > 3 && text[0] == '(' && text.compare(text.size() - 2, 2, ")+") == 0) {
        out.mode = M_POSTINC;
        out.reg = address_register(text.substr(1, text.size() - 3));
    } else if (size_t open = text.find('('); open != std::string::npos) {
        return parse_based(text, open, out, reason);
    } else if (is_register_list(text)) {
        // Tested before the expression, because "d0-d3" would also parse there as the difference
        // of two names.
        out.mode = M_LIST;
        return true;
    } else {
        out.mode = M_ABS;
        if (parse_value(text, out.value)) return true;
        reason = "no addressing mode of the 68000";
        return false;
    }
    // Only -(An) and (An)+ get this far, with reg at -1 when the parentheses hold anything but an
    // address register.
    if (out.reg >= 0) return true;
    reason = "not an address register";
    return false;
}
