// Writes one hostile input for the compiler into the current directory:
// the source x.c (and, for some cases, more files beside it).
//   make_hostile CASE
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * n);
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

void write_file(const char* name, const std::string& text) {
    FILE* f = std::fopen(name, "wb");
    if (!f) { std::perror(name); std::exit(2); }
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

std::string random_bytes(unsigned seed, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        out += static_cast<char>((seed >> 16) & 0xff);
    }
    return out;
}

std::string numbered(const char* prefix, int n, const char* suffix, const char* separator) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        if (i) out += separator;
        out += prefix + std::to_string(i) + suffix;
    }
    return out;
}

std::string make_case(const std::string& name) {
    const int deep = 20000;
    if (name == "empty") return "";
    if (name == "no_final_newline") return "int x;\nmain() { return x; }";
    if (name == "crlf") return "int x;\r\nmain()\r\n{\r\n    x = 1;\r\n    return x;\r\n}\r\n";
    if (name == "random_bytes") return random_bytes(12345, 200000);
    if (name == "random_text") {
        std::string s = random_bytes(777, 100000);
        for (char& c : s) c = " \n{}()[];,=+-*/&|<>!~?:'\"#abcxyz019"[static_cast<unsigned char>(c) % 36];
        return s;
    }
    if (name == "nul_bytes") {
        static const char text[] = "int a;\0\0int b;\n\0main() { return 0; }\n\0";
        return std::string(text, sizeof text - 1);
    }
    if (name == "high_bytes") return "char *s = \"\xe9\xff\x80\";\nchar c = '\xff';\n\xff\xfe int y;\n/* \xff */ int z;\n";
    if (name == "long_line") return "int " + repeat("a", 100000) + ";\nint " + numbered("v", 10000, "", ",") + ";\n";
    if (name == "bad_chars") return repeat("@", 100000) + "\nint x;\n";
    if (name == "deep_parens") return "main() { return " + repeat("(", deep) + "1" + repeat(")", deep) + "; }\n";
    // "--" is one token: the minus signs are also written apart, and every
    // prefix operator is nested by itself.
    if (name == "deep_unary") return "main() { int x; return " + repeat("-", deep) + "x + " + repeat("!~", deep) + "x; }\n"
                                     "f() { int x; return " + repeat("- ", deep) + "x + " + repeat("!", deep) + "x + " + repeat("~", deep) + "x; }\n"
                                     "g() { int x; return " + repeat("* ", deep) + "x + " + repeat("& ", deep) + "x + " + repeat("++ ", deep) + "x; }\n"
                                     "h() { int x; return " + repeat("sizeof ", deep) + "x + " + repeat("(int *)", deep) + "x; }\n";
    if (name == "deep_casts") return "main() { int x; return " + repeat("(char)", deep) + "x; }\n";
    if (name == "deep_blocks") return "main() " + repeat("{", deep) + repeat("}", deep) + "\n";
    if (name == "deep_ifs") return "main() { int x; " + repeat("if (x) ", deep) + "x = 1; }\n";
    if (name == "deep_loops") return "main() { int x; " + repeat("while (x) ", deep) + "x--; }\n";
    if (name == "deep_calls") return "main() { return " + repeat("f(", deep) + "1" + repeat(")", deep) + "; }\n";
    if (name == "deep_declarator") return "int " + repeat("(", deep) + "x" + repeat(")", deep) + ";\nint " + repeat("*", deep) + "p;\nint a" + repeat("[2]", deep) + ";\n";
    if (name == "deep_struct") return repeat("struct s { ", 3000) + "int x;" + repeat(" } m;", 3000) + "\n";
    // Structures each holding the one before: types nest without bound, and
    // so do the braces of an initializer that follows them.
    if (name == "deep_struct_chain") {
        const int levels = 200000;
        std::string s = "struct s0 { int a; };\n";
        for (int i = 1; i < levels; ++i) s += "struct s" + std::to_string(i) + " { struct s" + std::to_string(i - 1) + " a; };\n";
        return s + "struct s" + std::to_string(levels - 1) + " v = " + repeat("{", levels) + "1" + repeat("}", levels) + ";\n";
    }
    if (name == "deep_initializer") return "int a[2] = " + repeat("{", deep) + "1" + repeat("}", deep) + ";\n";
    if (name == "deep_expression_chain") return "main() { int x; return " + numbered("x", deep, "", "+") + "; }\n";
    if (name == "many_params") return "f(" + numbered("p", 5000, "", ",") + ")\n{\n    return p4999;\n}\n";
    if (name == "many_args") return "main() { return f(" + numbered("", 5000, "", ",").replace(0, 0, "1") + "); }\n";
    if (name == "many_cases") return "main() { int x; switch (x) { " + numbered("case ", 5000, ": x++;", " ") + " } }\n";
    if (name == "many_labels") return "main() { " + numbered("l", 5000, ": ;", " ") + " goto l4999; goto nowhere; }\n";
    if (name == "many_declarators") return "int " + numbered("g", 20000, "", ", ") + ";\n";
    if (name == "many_locals") return "main() { int " + numbered("v", 5000, "", ", ") + "; return v1 + v4999; }\n";
    if (name == "many_strings") return "main() { " + numbered("f(\"s", 5000, "\");", " ") + " }\n";
    if (name == "many_errors") return repeat("int int = = ; ) ] } else case 1: ;\n", 3000);
    if (name == "self_include") return "#include \"x.c\"\nint x;\n";
    // Ten includes of itself: 10^10 files within the nesting limit.
    if (name == "include_bomb") return repeat("#include \"x.c\"\n", 10) + "int a;\n";
    // The same, with two macros that name each other twice and long lines:
    // text read again must not earn macro credit again.
    if (name == "include_macro_bomb")
        return "#define A B B\n#define B A A\n" + repeat("#include \"x.c\"\n", 10) +
               repeat("A /*" + repeat(" ", 120) + "*/\n", 40);
    // Includes of the compilation's own outputs once they hold more than
    // the writer keeps back: read as source, they could grow while read.
    if (name == "include_own_output") return "int " + numbered("g", 8000, "", ", ") + ";\n#include \"x.s\"\n#include \"x.lis\"\nint y;\n";
    if (name == "missing_include") return "#include \"no/such/file.h\"\nint x;\n";
    if (name == "self_macro") return "#define X X\n#define Y Y + Y\nint a = X;\nmain() { return Y; }\n";
    if (name == "mutual_macros") return "#define A B\n#define B A\nmain() { return A + B; }\n";
    if (name == "macro_tower") {
        std::string s;
        for (int i = 1; i < 200; ++i) s += "#define M" + std::to_string(i) + " M" + std::to_string(i - 1) + " + M" + std::to_string(i - 1) + "\n";
        return s + "#define M0 1\nmain() { return M30; }\n";
    }
    // Two macros that each name the other twice: 2^20 names within the
    // nesting limit, on one line and on many.
    if (name == "macro_explosion") return "#define A B B\n#define B A A\nmain() { return A; }\n" + repeat("A;\n", 200);
    // The shape a fuzzer found: a macro redefined through its own name.
    if (name == "macro_redefined_explosion") return "#define EMPTY\n#define EMPTY show(\"\"a a(a\n#define EMPTY\na show\"\",a\na";
    // A structure with a member of its own type, directly, through an
    // array or through a nested structure, and initializers that end the file.
    if (name == "self_struct") return "struct pt { struct pt d; } p = { 1 };\nstruct q { int a; struct q b[2]; } x = {{{1}}};\n"
                                      "struct r { struct s { struct r t; } u; } y = { 1 };\nstruct pt z =";
    // An included file of 20 million bad characters: their error codes wait
    // for the next listed line of the main file, beyond a small heap.
    if (name == "memory_exhausted") {
        std::string line = repeat("@", 99) + "\n";
        std::string text;
        text.reserve(20000000);
        for (int i = 0; i < 200000; ++i) text += line;
        write_file("bad.h", text);
        return "int x;\n#include \"bad.h\"\nint y;\n";
    }
    if (name == "directive_at_end") return "int x;\n#define";
    if (name == "unterminated_string") return "char *s = \"abc\nmain() { return 0; }\n\"";
    if (name == "unterminated_char") return "int c = 'a\nint d = '";
    if (name == "unterminated_comment") return "int x; /* never closed\nint y;\n";
    if (name == "long_identifier") return "int " + repeat("n", 5000) + ";\nmain() { return " + repeat("n", 5000) + "; }\n";
    if (name == "long_string") return "char *s = \"" + repeat("s", 5000) + "\";\nchar t[3] = \"" + repeat("t", 500) + "\";\n";
    if (name == "long_string_escapes") return "char *s = \"" + repeat("\\", 3001) + "\n\";\n";
    if (name == "bad_initializers") return
        "int a[2] = { 1, 2, 3, 4 };\nchar s[2] = \"toolong\";\nfloat f = 1.5;\nint *p = &nosuch;\n"
        "int q = -1;\nstruct { int x; } t = { 1, 2, 3 };\nint r = { 1 };\nunion { int a; } u = { 1 };\n"
        "int (*fp)() = 5;\nint *pp = &;\nint m[2][2] = { 1, 2, 3, 4, 5 };\nfloat fa[3] = { 1.0, 2.0 };\n";
    if (name == "garbage_declarations") return "int (*)(); struct; union u; enum { ; int [; int x[;\nint f(int a) { }\nvoid g() { }\n";
    if (name == "unbalanced") return "main() { if (x { while ( } ) ) ] ; case 3: default: }}}} else {\n";
    if (name == "huge_numbers") return "int a = 99999999999999999999;\nint b = 0xffffffffffffffff;\nmain() { return 1e999 + 077777777777777; }\n";
    if (name == "big_frame") return "main() { char a[100000]; a[99999] = 1; return a[99999]; }\n";
    if (name == "division_by_zero") return "main() { int x; x = 1 / 0; x = 5 % 0; x = x / 0; return -2147483648 / -1; }\n";
    if (name == "shifts") return "main() { int x; return (x << 40) + (x >> -1) + (1 << 31) + (x * 1024) + (x << 12); }\n";
    std::fprintf(stderr, "unknown case %s\n", name.c_str());
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) { std::fprintf(stderr, "usage: make_hostile CASE\n"); return 2; }
    write_file("x.c", make_case(argv[1]));
    return 0;
}
