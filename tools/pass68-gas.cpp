// pass68-gas: rewrites the Motorola-style assembly that pass68 writes into
// the syntax of GNU as for m68k, so that `m68k-linux-gnu-as -m68000` takes it.
//
//   pass68-gas X.s > X.gas.s
//
// The rewrite is line by line:
//   ";\tglobal\tNAME"   -> ".globl NAME"           other ";" lines -> "|" comments
//   EVEN -> .even, END dropped, dc.b/dc.w/dc.l -> .byte/.short/.long, ds.b -> .skip
//   registers d0-d7, a0-a7, sp, pc get the "%" prefix; a name after "#",
//   in a call or in data stays a name, elsewhere a global variable named
//   like a register is read as that register: avoid such names
//   "#$hex" -> "#0xhex" (the movem register mask)
//   unsized "move #n,dN" -> "moveq" (GNU as would assemble it as move.w)
//   the switch dispatcher "c%switch" -> "c.switch" (the run-time's name)
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool is_name_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

bool is_register_name(const std::string& word) {
    if (word == "pc" || word == "sp") return true;
    return word.size() == 2 && (word[0] == 'd' || word[0] == 'a') && word[1] >= '0' && word[1] <= '7';
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Prefixes register names with '%' and turns "$hex" constants into "0xhex".
std::string convert_operands(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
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
        out = "\t.globl\t" + (tab == std::string::npos ? std::string() : line.substr(tab + 1));
        return true;
    }
    if (!line.empty() && line[0] == ';') {
        out = "|" + line.substr(1);
        return true;
    }
    std::string mnemonic, operands;
    if (!split_instruction(line, mnemonic, operands)) {
        out = line;  // a label line, or an empty line
        return true;
    }
    bool handled;
    std::string directive = convert_directive(mnemonic, operands, handled);
    if (handled) {
        out = directive;
        return !directive.empty();
    }
    if (mnemonic == "move" && is_quick_move(operands)) mnemonic = "moveq";
    out = "\t" + mnemonic;
    // A call of a bare name is always a call of that symbol (calls through
    // a register are written "(aN)"), so a function may be named like one.
    bool symbol_call = mnemonic == "jsr" && operands.find('(') == std::string::npos;
    if (!operands.empty()) out += "\t" + (symbol_call ? operands : convert_operands(operands));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pass68-gas FILE.s > FILE.gas.s\n");
        return 2;
    }
    FILE* in = std::fopen(argv[1], "r");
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
    if (!line.empty()) flush_line();
    std::fclose(in);
    return std::ferror(stdout) ? 1 : 0;
}
