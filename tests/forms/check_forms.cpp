// check_forms: holds every line of pass68's assembly files against the
// instruction forms of the plain 68000 (the table in form_table.cpp).
//
//   check_forms FILE.s...
//
// Prints "FILE:LINE: illegal: TEXT (reason)" for each line the 68000 or a
// conventional assembler would not take; exits 1 when there is one, 2 when
// a file cannot be read, 0 otherwise. An opcode missing from the table is
// reported too: the compiler must emit only forms that are known here.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "forms.h"

namespace {

// Reads assembly text line by line, splits a tab-indented statement into mnemonic, size and
// operand texts, and judges it in stages that stop at the first failure. Directives are settled
// first. For other statements the operands are parsed into modes and values, held against the
// rules shared by all instructions, and then matched with rows of the form table until one accepts
// size, modes and immediate range. A rejecting stage explains itself in the reason string passed
// down by reference, which counts only when the result is false. The bad lines are summed over the
// files to choose the exit status.
struct Line {
    std::string mnemonic;  // without the size suffix, lower case
    unsigned size = S_NONE;
    char suffix = 0;       // 'b', 'w', 'l', 's' or 0
    std::vector<std::string> operands;
};

// Takes a single ModeBit, not a mask: a combination of bits would match no case and come out as
// "register list".
const char* mode_name(unsigned mode) {
    switch (mode) {
    case M_DN: return "Dn";
    case M_AN: return "An";
    case M_IND: return "(An)";
    case M_POSTINC: return "(An)+";
    case M_PREDEC: return "-(An)";
    case M_DISP: return "d16(An)";
    case M_INDEX: return "d8(An,Xn)";
    case M_ABS: return "abs";
    case M_PCDISP: return "d16(PC)";
    case M_PCINDEX: return "d8(PC,Xn)";
    case M_IMM: return "#imm";
    default: return "register list";
    }
}

// Operands split at the commas outside parentheses.
std::vector<std::string> split_operands(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    // One part is opened before the loop, so a trailing comma leaves an empty last operand, which
    // parse_operand rejects. "4(a0,d1),d2" gives "4(a0,d1)" and "d2", because the first comma sits
    // at depth 1.
    parts.emplace_back();
    int depth = 0;
    for (char c : text) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool split_line(const std::string& text, Line& line, std::string& reason) {
    // The caller has checked that text[0] is a tab, so the search for the second tab starts at 1.
    // "\tmove.l\td0,d1" gives mnemonic "move", size S_L and two operands; without a second tab the
    // operand list stays empty.
    size_t tab = text.find('\t', 1);
    std::string opcode = text.substr(1, tab == std::string::npos ? std::string::npos : tab - 1);
    if (tab != std::string::npos) line.operands = split_operands(text.substr(tab + 1));
    size_t dot = opcode.find('.');
    line.mnemonic = opcode.substr(0, dot);
    if (dot != std::string::npos) {
        std::string suffix = opcode.substr(dot + 1);
        static const char* const names[] = {"b", "w", "l", "s"};
        static const unsigned bits[] = {S_B, S_W, S_L, S_S};
        // Zero marks a suffix not yet recognised, since no SizeBit is zero. S_NONE survives only
        // in an opcode without a dot.
        line.size = 0;
        for (int i = 0; i < 4; ++i)
            if (suffix == names[i]) line.size = bits[i], line.suffix = names[i][0];
        if (line.size == 0) {
            reason = "unknown size suffix ." + suffix;
            return false;
        }
    }
    return true;
}

// The range of an immediate by the row's rule and the operation size.
bool immediate_in_range(ImmRule rule, unsigned size, const Operand& op, std::string& reason) {
    // The cases set reason before anything is compared, so it holds text even when the result is
    // true.
    int64_t low, high;
    switch (rule) {
    case I_QUICK: low = 1, high = 8, reason = "quick immediate not in 1..8"; break;
    case I_MOVEQ: low = -128, high = 127, reason = "moveq immediate not in -128..127"; break;
    case I_SHIFT: low = 1, high = 8, reason = "shift count not in 1..8"; break;
    case I_DISP16: low = -32768, high = 32767, reason = "displacement not in -32768..32767"; break;
    case I_MASK: low = 0, high = 0xffff, reason = "register mask not in $0000..$ffff"; break;
    case I_TRAP: low = 0, high = 15, reason = "trap vector not in 0..15"; break;
    default:
        // The bounds join the signed and the unsigned reading of a size: #-1 and #255 both pass as
        // bytes, #256 does not. An instruction without a suffix gets the word range, which suits
        // forms such as muls.
        if (size == S_B)
            low = -128, high = 255, reason = "byte immediate not in -128..255";
        else if (size == S_L)
            low = -2147483648LL, high = 4294967295LL, reason = "long immediate out of 32 bits";
        else
            low = -32768, high = 65535, reason = "word immediate not in -32768..65535";
        if (op.value.known) break;
        if (size == S_L) return true;  // an address
        reason = "address in a byte or word immediate";
        return false;
    }
    // Reached with an unknown value only under the special rules, as when addq is given a name;
    // reason then already holds that rule's text.
    if (!op.value.known) return false;  // the rule's range needs a number
    return op.value.number >= low && op.value.number <= high;
}

// Rules of every instruction: displacement ranges (an address does not fit
// a 16-bit one), no byte operation on An.
bool general_rules(const Line& line, const std::vector<Operand>& ops, std::string& reason) {
    for (const Operand& op : ops) {
        // The table's C_ALL masks include An at byte size too, so without this test move.b a0,d0
        // would match a row.
        if (line.size == S_B && op.mode == M_AN) {
            reason = "byte operation on an address register";
            return false;
        }
        // Plain registers, register lists, (An)+ and -(An) carry no value, so they arrive as
        // unknown and leave by the continue, together with labels. Immediates with a name also
        // pass here; their row's rule decides on them later.
        if (!op.value.known) {
            if (op.mode != M_DISP && op.mode != M_INDEX) continue;  // (PC) takes a label
            reason = "address as a displacement from an address register";
            return false;
        }
        int64_t d = op.value.number;
        if ((op.mode == M_DISP || op.mode == M_PCDISP) && (d < -32768 || d > 32767)) {
            reason = "16-bit displacement out of range";
            return false;
        }
        if ((op.mode == M_INDEX || op.mode == M_PCINDEX) && (d < -128 || d > 127)) {
            reason = "8-bit index displacement out of range";
            return false;
        }
        // The limits admit both spellings of a high address: -4 and $fffffffc are the same 32
        // bits.
        if (op.mode == M_ABS && (d < -2147483648LL || d > 4294967295LL)) {
            reason = "absolute address out of 32 bits";
            return false;
        }
    }
    return true;
}

bool row_takes_modes(const FormRow& row, const std::vector<Operand>& ops) {
    unsigned want[2] = {row.first, row.second};
    // A zero mask means no operand, so a row such as rts demands an empty list. The loop relies on
    // rows filling first before second.
    int count = (row.first != 0) + (row.second != 0);
    if (static_cast<int>(ops.size()) != count) return false;
    for (int i = 0; i < count; ++i)
        if ((want[i] & ops[i].mode) == 0) return false;
    return true;
}

// Names the modes instead of the operand texts: lea.l d0,a1 is reported as "no form lea.l Dn,An".
std::string form_text(const Line& line, const std::vector<Operand>& ops) {
    std::string text = "no form " + line.mnemonic;
    if (line.suffix) text += std::string(".") + line.suffix;
    for (size_t i = 0; i < ops.size(); ++i) text += (i ? "," : " ") + std::string(mode_name(ops[i].mode));
    return text;
}

// A call of a bare name calls that symbol, even one named like a register
// (pass68-gas keeps it a name); calls through a register are "(aN)".
bool is_called_name(const Line& line, const std::string& operand) {
    Value v;
    // Without this exception, jsr d0 would parse as a data register, a mode no jsr row takes. A
    // parenthesis or a leading # leaves the operand to the ordinary parser.
    return line.mnemonic == "jsr" && operand.find('(') == std::string::npos && operand[0] != '#' &&
           parse_value(operand, v);
}

// All operands must parse and pass the general rules before the table is searched. One mnemonic
// can have several rows, so a row that fails in size, modes or range only moves the search on, and
// the first full match accepts the line.
bool check_instruction(const Line& line, std::string& reason) {
    std::vector<Operand> ops(line.operands.size());
    for (size_t i = 0; i < ops.size(); ++i)
        if (is_called_name(line, line.operands[i])) {
            ops[i].mode = M_ABS;
            parse_value(line.operands[i], ops[i].value);
        } else if (!parse_operand(line.operands[i], ops[i], reason)) {
            reason = "operand " + line.operands[i] + ": " + reason;
            return false;
        }
    if (!general_rules(line, ops, reason)) return false;
    int count;
    const FormRow* rows = form_rows(count);
    // These record how far the best row got, so that the report can name the opcode, the size or
    // the operands as the cause.
    bool known = false, sized = false;
    std::string range_reason;
    for (int r = 0; r < count; ++r) {
        const FormRow& row = rows[r];
        if (line.mnemonic != row.mnemonic) continue;
        known = true;
        if ((row.sizes & line.size) == 0) continue;
        sized = true;
        if (!row_takes_modes(row, ops)) continue;
        bool in_range = true;
        for (const Operand& op : ops)
            if (op.mode == M_IMM && !immediate_in_range(row.imm, line.size, op, range_reason)) in_range = false;
        if (in_range) return true;
    }
    // range_reason is filled only when a row fitted in size and modes but not in range. For addq.l
    // #9,d0 the addq row fits, 9 exceeds 8, and the report gives the quick range instead of a
    // missing form.
    if (!known)
        reason = "unknown opcode " + line.mnemonic;
    else if (!sized)
        reason = line.suffix ? std::string("no size .") + line.suffix + " for " + line.mnemonic
                             : line.mnemonic + " needs a size";
    else
        reason = range_reason.empty() ? form_text(line, ops) : range_reason;
    return false;
}

// dc.b, dc.w, dc.l, ds.b, EVEN and END.
bool check_directive(const Line& line, bool& handled, std::string& reason) {
    // When handled ends up false, the return value says nothing about the line and check_line goes
    // on to the instruction table.
    handled = true;
    if (line.mnemonic == "EVEN" || line.mnemonic == "END") {
        if (line.size == S_NONE && line.operands.empty()) return true;
        reason = line.mnemonic + " takes no size or operand";
        return false;
    }
    if (line.mnemonic != "dc" && line.mnemonic != "ds") {
        handled = false;
        return false;
    }
    if (line.operands.empty() || line.size == S_NONE || line.size == S_S ||
        (line.mnemonic == "ds" && (line.size != S_B || line.operands.size() != 1))) {
        reason = "malformed " + line.mnemonic + " directive";
        return false;
    }
    for (const std::string& text : line.operands) {
        Value v;
        if (!parse_value(text, v)) {
            reason = "value " + text + " is no constant expression";
            return false;
        }
        // Only dc.l has room for a 32-bit address; a name in dc.b, dc.w or ds.b falls through to
        // the range failure below.
        if (!v.known && line.mnemonic == "dc" && line.size == S_L) continue;  // an address
        int64_t low = line.size == S_B ? -128 : line.size == S_W ? -32768 : -2147483648LL;
        int64_t high = line.size == S_B ? 255 : line.size == S_W ? 65535 : 4294967295LL;
        // Replaces the byte range that the .b suffix selected, which would have stopped a count at
        // 255. A count of 0 passes.
        if (line.mnemonic == "ds") low = 0, high = 0xffffff;  // a byte count
        if (!v.known || v.number < low || v.number > high) {
            reason = "value " + text + " does not fit the size";
            return false;
        }
    }
    return true;
}

// Needs at least one character before the colon, and the loop stops short of that colon. ".L3:"
// passes, while "3x:" and "a$b:" fail, though operand names may contain a $.
bool is_label(const std::string& text) {
    if (text.size() < 2 || text.back() != ':') return false;
    char first = text[0];
    if (!std::isalpha(static_cast<unsigned char>(first)) && first != '_' && first != '.') return false;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
    }
    return true;
}

bool check_line(const std::string& text, std::string& reason) {
    if (text.empty() || text[0] == ';') return true;
    // Column 0 decides the kind of line: without a tab there, only a label can still pass, so an
    // instruction indented with blanks is rejected.
    if (text[0] != '\t') {
        if (is_label(text)) return true;
        reason = text.back() == ':' ? "label is no assembler symbol"
                                    : "neither a label, a comment nor a tab-indented statement";
        return false;
    }
    Line line;
    if (!split_line(text, line, reason)) return false;
    bool handled;
    bool ok = check_directive(line, handled, reason);
    if (handled) return ok;
    return check_instruction(line, reason);
}

// The line as shown in a report: no leading tab, a blank after the opcode.
std::string shown(std::string text) {
    if (!text.empty() && text[0] == '\t') text.erase(0, 1);
    size_t tab = text.find('\t');
    if (tab != std::string::npos) text[tab] = ' ';
    return text;
}

// Returns the number of illegal lines, or -1 when the file cannot be opened, so callers must test
// the sign before adding it up.
int check_file(const char* path) {
    FILE* in = std::fopen(path, "r");
    if (!in) {
        std::fprintf(stderr, "check_forms: cannot open %s\n", path);
        return -1;
    }
    int bad = 0, number = 0;
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, in)) {
        // One read holds at most 511 characters. The pieces of a longer line gather here until its
        // newline arrives, so that it is checked and numbered once.
        text += buffer;
        if (text.back() != '\n' && !std::feof(in)) continue;
        if (!text.empty() && text.back() == '\n') text.pop_back();
        ++number;
        std::string reason;
        if (!check_line(text, reason)) {
            std::printf("%s:%d: illegal: %s (%s)\n", path, number, shown(text).c_str(), reason.c_str());
            ++bad;
        }
        text.clear();
    }
    std::fclose(in);
    return bad;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: check_forms FILE.s...\n");
        return 2;
    }
    int bad = 0;
    bool unreadable = false;
    for (int i = 1; i < argc; ++i) {
        int n = check_file(argv[i]);
        if (n < 0)
            unreadable = true;
        else
            bad += n;
    }
    // An unreadable file does not stop the loop, but it outranks illegal lines in the status.
    if (unreadable) return 2;
    // The count is reduced to 1 because an exit status keeps only its low 8 bits: 256 bad lines
    // would otherwise look like success.
    return bad ? 1 : 0;
}
