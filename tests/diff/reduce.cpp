// diff_reduce BUILD_DIR IN.c OUT.c: shrinks a failing program while
// run_diff.sh --file gives it the same class (mismatch, crash, ...) and
// GCC at -O0 and -O2 still agree (so no deletion brought in undefined
// behaviour that GCC's output depends on). Steps, repeated until nothing
// changes: deletion of chunks of lines (halving the chunk), deletion of a
// statement together with its braced body, replacement of a parenthesized
// expression by 0 or 1. Lines that give a variable its first value or
// bring it back into its range (`x = 5;`, `x &= 63;`) are kept: without
// them the program would leave the ground both compilers agree on.
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

static std::string build, script, outPath, wantClass;
static int tests;

static std::string classOf(const std::vector<std::string>& lines) {
    FILE* f = std::fopen(outPath.c_str(), "w");
    for (auto& l : lines) std::fprintf(f, "%s\n", l.c_str());
    std::fclose(f);
    std::string cmd = "DIFF_STRICT=1 " + script + " --file " + build + " " + outPath + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    char buf[256] = "";
    if (!std::fgets(buf, sizeof buf, p)) buf[0] = 0;
    pclose(p);
    tests++;
    std::string s = buf;
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

static bool keep(const std::string& l) {
    if (l.empty()) return true;  // blank lines part the definitions
    static const std::regex fixed(R"(^\s*[A-Za-z_][A-Za-z0-9_.\[\]>-]* &?= -?[0-9x]+;$)");
    static const std::regex init(R"(\[i0\] = \(i0 \*|^\s*for \(i0 = 0; i0 < [0-9]+; i0\+\+\)$|^\s*return\b|^\s*(lp|lq)[0-9]+ = |^\s*fp0 = &)");
    return std::regex_search(l, fixed) || std::regex_search(l, init);
}

static std::vector<std::string> lines;

static bool attempt(const std::vector<std::string>& cand) {
    if (classOf(cand) != wantClass) return false;
    lines = cand;
    return true;
}

static bool deleteChunks() {
    bool any = false;
    for (size_t chunk = 32; chunk >= 1; chunk /= 2) {
        for (size_t i = 0; i < lines.size();) {
            std::vector<std::string> cand(lines.begin(), lines.begin() + i);
            bool kept = false;
            size_t end = std::min(lines.size(), i + chunk);
            for (size_t j = i; j < end; j++)
                if (keep(lines[j])) kept = true;
            if (!kept) {
                cand.insert(cand.end(), lines.begin() + end, lines.end());
                if (attempt(cand)) {
                    any = true;
                    continue;
                }
            }
            i += chunk;
        }
    }
    return any;
}

static int indent(const std::string& l) {
    size_t i = l.find_first_not_of(' ');
    return i == std::string::npos ? -1 : (int)i;
}

// A header line followed by "{" at its indentation: delete through the
// matching "}" (and an "else" block after it).
static bool deleteBlocks() {
    bool any = false;
    for (size_t i = 0; i + 1 < lines.size(); i++) {
        int ind = indent(lines[i]);
        if (ind < 0 || lines[i + 1] != std::string(ind, ' ') + "{") continue;
        size_t j = i + 2;
        while (j < lines.size() && !(indent(lines[j]) == ind && lines[j][ind] == '}')) j++;
        if (j >= lines.size()) continue;
        std::vector<std::string> cand(lines.begin(), lines.begin() + i);
        cand.insert(cand.end(), lines.begin() + j + 1, lines.end());
        if (attempt(cand)) any = true, i--;
    }
    return any;
}

// A function (or structure) definition: from its first line at column 0
// through the "}" at column 0 that closes it.
static bool deleteDefinitions() {
    bool any = false;
    for (size_t i = 0; i < lines.size(); i++) {
        if (lines[i] != "{") continue;
        size_t h = i;
        while (h > 0 && !lines[h - 1].empty() && lines[h - 1][0] != '}' && lines[h - 1][0] != '{') h--;
        size_t j = i + 1;
        while (j < lines.size() && (lines[j].empty() || lines[j][0] != '}')) j++;
        if (j >= lines.size()) continue;
        std::vector<std::string> cand(lines.begin(), lines.begin() + h);
        cand.insert(cand.end(), lines.begin() + j + 1, lines.end());
        if (attempt(cand)) any = true, i = h;
    }
    return any;
}

static bool simplifyExprs() {
    bool any = false;
    for (size_t i = 0; i < lines.size(); i++) {
        if (keep(lines[i]) && lines[i].find("return") == std::string::npos) continue;
        for (size_t pos = 0; pos < lines[i].size(); pos++) {
            std::string& l = lines[i];
            if (l[pos] != '(') continue;
            int depth = 0;
            size_t e = pos;
            for (; e < l.size(); e++) {
                if (l[e] == '(') depth++;
                if (l[e] == ')' && --depth == 0) break;
            }
            if (e >= l.size() || e - pos < 4) continue;
            size_t before = l.find_last_not_of(' ', pos ? pos - 1 : 0);
            char prev = pos && before != std::string::npos ? l[before] : ' ';
            if (std::isalnum((unsigned char)prev) || prev == '_' || prev == ')') continue;  // a call or a cast
            for (const char* rep : {"0", "1"}) {
                if (rep[0] == '0' && (prev == '/' || prev == '%')) continue;
                std::vector<std::string> cand = lines;
                cand[i] = l.substr(0, pos) + rep + l.substr(e + 1);
                if (attempt(cand)) {
                    any = true;
                    break;
                }
            }
        }
    }
    return any;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: diff_reduce BUILD_DIR IN.c OUT.c [RUN_DIFF_SCRIPT]\n");
        return 2;
    }
    build = argv[1];
    outPath = argv[3];
    script = argc > 4 ? argv[4] : std::string(TESTS_DIFF_DIR) + "/run_diff.sh";
    FILE* f = std::fopen(argv[2], "r");
    if (!f) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    char buf[4096];
    while (std::fgets(buf, sizeof buf, f)) {
        std::string s = buf;
        while (!s.empty() && s.back() == '\n') s.pop_back();
        lines.push_back(s);
    }
    std::fclose(f);
    std::vector<std::string> start = lines;
    wantClass = classOf(lines);
    if (wantClass == "ok" || wantClass.empty()) {
        std::fprintf(stderr, "%s: both compilers agree, nothing to reduce\n", argv[2]);
        return 1;
    }
    std::fprintf(stderr, "class %s, %zu lines\n", wantClass.c_str(), lines.size());
    for (bool changed = true; changed;) {
        changed = deleteDefinitions();
        changed |= deleteBlocks();
        changed |= deleteChunks();
        changed |= simplifyExprs();
        std::fprintf(stderr, "  %zu lines after %d tests\n", lines.size(), tests);
    }
    classOf(lines);  // leaves the result in OUT.c
    return 0;
}
