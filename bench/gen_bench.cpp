// Writes a large source file in the language pass68 accepts (and that GCC
// reads as old-style C): thousands of globals, many functions with loops,
// switches, structures, strings and calls.
//   gen_bench LINES > big.c
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    long target = argc > 1 ? std::atol(argv[1]) : 25000;
    long lines = 0;
    auto out = [&](const char* format, auto... values) {
        std::printf(format, values...);
        // Newlines are counted in the format alone, which is enough because the values passed are
        // numbers and add none.
        for (const char* p = format; *p; ++p)
            if (*p == '\n') ++lines;
    };
    out("struct rec {\n    long key;\n    char name[8];\n    struct rec *next;\n};\n\n");
    long globals = target / 10;
    for (long i = 0; i < globals; ++i) out("long g%ld;\n", i);
    out("char *title = \"benchmark\";\nstruct rec table[16];\n\n");
    out("count(s)\nchar *s;\n{\n    long n;\n\n    n = 0;\n    while (*s++)\n        n++;\n    return n;\n}\n\n");
    // The length is tested only between functions, so the output ends on a complete one and may
    // pass target by up to 33 lines, a function being 34. A target below 10 gives no globals, but
    // the 20 fixed lines already exceed it, so the modulo by zero is not reached.
    for (long f = 0; lines < target; ++f) {
        long g = f % globals;
        out("f%ld(a, b)\nlong a, b;\n{\n    long i, s, t;\n    struct rec *r;\n\n", f);
        out("    s = 0;\n    t = b;\n    r = &table[a & 15];\n");
        out("    for (i = 0; i < a; i++) {\n        switch (i & 3) {\n");
        out("        case 0:\n            s += g%ld;\n            break;\n", g);
        out("        case 1:\n            s -= t + i * 3;\n            break;\n");
        out("        case 2:\n            s = s ^ r->key;\n            break;\n");
        // f0 has no predecessor to call. Elsewhere the masked argument keeps call chains short: i
        // = 7 passes 7, whose loop passes 3, whose loop ends before its default case.
        if (f > 0)
            out("        default:\n            s += f%ld(i & 7, s);\n        }\n    }\n", f - 1);
        else
            out("        default:\n            s++;\n        }\n    }\n");
        out("    r->key = s;\n    r->name[0] = 'a' + (s & 15);\n");
        out("    while (s > 1000)\n        s = s / 2;\n");
        out("    if (s == 3 || t < 0)\n        s += count(\"string %ld\");\n", f);
        out("    g%ld = s + t;\n    return s + r->key;\n}\n\n", g);
    }
    return 0;
}
