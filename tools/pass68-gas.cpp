// pass68-gas: rewrites the Motorola-style assembly that pass68 writes into
// the syntax of GNU as for m68k, so that `m68k-linux-gnu-as -m68000` takes it.
//
//   pass68-gas X.s > X.gas.s
//
// The rewrite is line by line:
//   ";\tglobal\tNAME"   -> ".globl NAME"           other ";" lines -> "|" comments
//   EVEN -> .even, END dropped, dc.b/dc.w/dc.l -> .byte/.short/.long, ds.b -> .skip
//   registers d0-d7, a0-a7, sp, pc get the "%" prefix
//   a C name marked "c.NAME" (pass68 marks the names spelled like
//   registers: d0, sp, sr, ...) -> the bare NAME, which GNU as reads as a
//   symbol since its registers carry the "%"
//   "#$hex" -> "#0xhex" (the movem register mask)
//   unsized "move #n,dN" -> "moveq" (GNU as would assemble it as move.w)
//   unsized branches "bCC label" -> "jbCC label", which GNU as assembles in
//   the shortest form that reaches (a plain "bCC" always takes 4 bytes)
//   the switch dispatcher "c%switch" -> "c.switch" (the run-time's name)
//
// Exit status: 0 done, 1 the input cannot be read or the output written,
// 2 a wrong command line.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "output/symbol_names.h"

namespace {

bool is_name_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

bool is_register_name(const std::string& word) {
    if (word == "pc" || word == "sp") return true;
    return word.size() == 2 && (word[0] == 'd' || word[0] == 'a') && word[1] >= '0' && word[1] <= '7';
}

// The length of the name at `at`.
size_t name_length(const std::string& text, size_t at) {
    size_t end = at;
    while (end < text.size() && is_name_char(text[end])) ++end;
    return end - at;
}

// At `at`, a register-like C name with its mark "c.NAME" (a whole name,
// not a part of a longer one)? Its length then, else 0.
size_t marked_name_length(const std::string& text, size_t at) {
    if (text.compare(at, 2, REGISTER_NAME_MARK) != 0 || (at > 0 && (is_name_char(text[at - 1]) || text[at - 1] == '.')))
        return 0;
    size_t length = name_length(text, at + 2);
    return names_a_register(text.c_str() + at + 2, length) ? 2 + length : 0;
}

bool is_marked_name(const std::string& text, size_t at) { return marked_name_length(text, at) != 0; }

// The marked name at `at` as GNU as takes it, the bare name, appended to
// `out`; returns the position after it.
size_t append_marked_name(const std::string& text, size_t at, std::string& out) {
    size_t length = marked_name_length(text, at);
    out.append(text, at + 2, length - 2);
    return at + length;
}

// The marks taken off every name of a line that holds no registers
// (labels, data, declarations, calls).
std::string unmark_names(const std::string& text) {
    if (text.find(REGISTER_NAME_MARK) == std::string::npos) return text;
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (is_marked_name(text, i)) {
            i = append_marked_name(text, i, out);
            continue;
        }
        out += text[i++];
    }
    return out;
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool is_branch(const std::string& mnemonic) {
    static const char* const conditions[] = {"ra", "sr", "hi", "ls", "cc", "cs", "ne", "eq", "vc",
                                             "vs", "pl", "mi", "ge", "lt", "gt", "le", "hs", "lo"};
    if (mnemonic.size() != 3 || mnemonic[0] != 'b') return false;
    for (const char* condition : conditions)
        if (mnemonic.compare(1, 2, condition) == 0) return true;
    return false;
}

// Prefixes register names with '%' and turns "$hex" constants into "0xhex".
std::string convert_operands(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (is_marked_name(text, i)) {
            i = append_marked_name(text, i, out);
            continue;
        }
        if (c == '$' && i + 1 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            (i == 0 || text[i - 1] == '#')) {
            out += "0x";
            ++i;
            continue;
        }
        if (is_name_char(c) && !std::isdigit(static_cast<unsigned char>(c))) {
            size_t start = i;
            while (i < text.size() && is_name_char(text[i])) ++i;
            std::string word = text.substr(start, i - start);
            // After '#' a name is an address, never a register.
            bool standalone = start == 0 || (!is_name_char(text[start - 1]) && text[start - 1] != '.' &&
                                             text[start - 1] != '#');
            if (standalone && is_register_name(word)) out += '%';
            out += word;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// Splits "\tmnemonic\toperands" into its two fields.
bool split_instruction(const std::string& line, std::string& mnemonic, std::string& operands) {
    if (line.empty() || line[0] != '\t') return false;
    size_t tab = line.find('\t', 1);
    mnemonic = line.substr(1, tab == std::string::npos ? std::string::npos : tab - 1);
    operands = tab == std::string::npos ? "" : line.substr(tab + 1);
    return true;
}

std::string convert_directive(const std::string& mnemonic, const std::string& operands, bool& handled) {
    handled = true;
    if (mnemonic == "EVEN") return "\t.even";
    if (mnemonic == "END") return "";
    if (mnemonic == "dc.b") return "\t.byte\t" + operands;
    if (mnemonic == "dc.w") return "\t.short\t" + operands;
    if (mnemonic == "dc.l") return "\t.long\t" + operands;
    if (mnemonic == "ds.b") return "\t.skip\t" + operands;
    handled = false;
    return "";
}

bool is_quick_move(const std::string& operands) {
    size_t comma = operands.rfind(',');
    if (operands.empty() || operands[0] != '#' || comma == std::string::npos) return false;
    std::string dest = operands.substr(comma + 1);
    return dest.size() == 2 && dest[0] == 'd' && dest[1] >= '0' && dest[1] <= '7';
}

// Returns false for a line that is dropped.
bool convert_line(std::string line, std::string& out) {
    replace_all(line, "c%switch", "c.switch");
    if (line.compare(0, 8, ";\tglobal") == 0) {
        size_t tab = line.find('\t', 2);
        out = "\t.globl\t" + (tab == std::string::npos ? std::string() : unmark_names(line.substr(tab + 1)));
        return true;
    }
    if (!line.empty() && line[0] == ';') {
        out = "|" + line.substr(1);
        return true;
    }
    std::string mnemonic, operands;
    if (!split_instruction(line, mnemonic, operands)) {
        out = unmark_names(line);  // a label line, or an empty line
        return true;
    }
    bool handled;
    std::string directive = convert_directive(mnemonic, unmark_names(operands), handled);
    if (handled) {
        out = directive;
        return !directive.empty();
    }
    if (mnemonic == "move" && is_quick_move(operands)) mnemonic = "moveq";
    // A branch to a label (a bare name, never a register) is left to GNU
    // as to make short; any other operand is converted as usual.
    bool label_operand = !operands.empty() && !std::isdigit(static_cast<unsigned char>(operands[0])) &&
                         (name_length(operands, 0) == operands.size() || marked_name_length(operands, 0) == operands.size());
    bool branch = is_branch(mnemonic) && label_operand;
    // GNU as knows the relaxed forms by the names cc and cs only.
    if (branch) mnemonic = mnemonic == "bhs" ? "jbcc" : mnemonic == "blo" ? "jbcs" : "j" + mnemonic;
    out = "\t" + mnemonic;
    // A call of a bare name is always a call of that symbol (calls through
    // a register are written "(aN)"), so a function may be named like one.
    bool symbol_call = mnemonic == "jsr" && operands.find('(') == std::string::npos;
    if (!operands.empty()) out += "\t" + (symbol_call || branch ? unmark_names(operands) : convert_operands(operands));
    return true;
}

const char usage[] = "usage: pass68-gas FILE.s > FILE.gas.s\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        std::puts("Rewrites pass68's Motorola-style assembly for GNU as. See pass68-gas(1).");
        return 0;
    }
    if (argc != 2 || (argv[1][0] == '-' && argv[1][1] != 0)) {
        std::fputs(usage, stderr);
        return 2;
    }
    // "-" is standard input.
    bool from_stdin = std::strcmp(argv[1], "-") == 0;
    FILE* in = from_stdin ? stdin : std::fopen(argv[1], "r");
    if (!in) {
        std::fprintf(stderr, "pass68-gas: cannot open %s\n", argv[1]);
        return 1;
    }
    std::string line;
    int c;
    auto flush_line = [&]() {
        std::string out;
        if (convert_line(line, out)) std::printf("%s\n", out.c_str());
        line.clear();
    };
    while ((c = std::fgetc(in)) != EOF) {
        if (c == '\n')
            flush_line();
        else
            line += static_cast<char>(c);
    }
    bool unreadable = std::ferror(in) != 0;
    if (!line.empty() && !unreadable) flush_line();
    if (!from_stdin) std::fclose(in);
    if (unreadable) {
        std::fprintf(stderr, "pass68-gas: cannot read %s\n", argv[1]);
        return 1;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "pass68-gas: cannot write the output\n");
        return 1;
    }
    return 0;
}
