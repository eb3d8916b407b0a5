// diff_gen SEED > prog.c: a random program inside pass68's language that
// avoids every place where pass68 differs from C on purpose, so GCC -O0
// compiling the same text is the oracle. The same seed gives the same text.
#include "gen.h"

#include <cstdio>
#include <cstdlib>
#include <map>

Rng rng{1};
// The union is appended last, after all structures, so a nested member's index always names a
// structure.
std::vector<StructDef> structs;
// Kept in order of generation: scopes hold only a count of callable functions, which means the
// first that many entries here.
std::vector<Func> functions;
std::vector<std::string> fpGroup;
std::string out;

static Scope globals;
static std::string avoided;

// A plain substring search, so the list needs no particular separator, and a name contained in a
// longer one matches as well.
bool avoid(const char* what) { return avoided.find(what) != std::string::npos; }

static void emit(const std::string& s) { out += s; }

Ty randTy() { return (Ty)rng.below(5); }

// Never negative and at most 5000, so it fits every domain that holds 0 and prints as a plain
// decimal literal.
static i64 initValue(Iv d) { return rng.chance(30) ? 0 : rng.range(0, std::min<i64>(d.hi, 5000)); }

static void genStructs() {
    int n = (int)rng.range(1, 3);
    for (int s = 0; s < n; s++) {
        StructDef d{"S" + std::to_string(s), {}, false};
        int units = (int)rng.range(2, 6);
        for (int u = 0; u < units; u++) {
            std::string nm = "m" + std::to_string(d.m.size());
            int k = rng.below(10);
            if (k < 2) {  // a pair of chars keeps the size even
                d.m.push_back({nm, CH, randomDomain(CH), 0, -1});
                d.m.push_back({"m" + std::to_string(d.m.size()), CH, randomDomain(CH), 0, -1});
            } else if (k < 4) {
                // Array sizes are powers of two, so an index masked with size - 1 can still reach
                // every element. Two or four elements also keep a char array's size even.
                Ty t = rng.chance(50) ? CH : rng.chance(50) ? SH : LO;
                d.m.push_back({nm, t, randomDomain(t), rng.chance(50) ? 2 : 4, -1});
            } else if (k < 5 && s > 0) {
                // Only structures with a smaller number are nested, so the type is complete where
                // it is used and no structure contains itself. The type and domain given here are
                // placeholders, as code that walks members checks for a nested structure first.
                d.m.push_back({nm, LO, {0, 0}, 0, (int)rng.below(s)});
            } else {
                Ty t = (Ty)rng.range(1, 4);
                d.m.push_back({nm, t, randomDomain(t), 0, -1});
            }
        }
        structs.push_back(d);
    }
    Ty lt = rng.chance(50) ? LO : IN;
    // The order matters: the first member is the one that gets written and initialized, while the
    // shorts read back its bytes and so have the full range of their type.
    structs.push_back({"U0", {{"l", lt, randomDomain(lt), 0, -1}, {"h", SH, tyRange(SH), 2, -1}}, true});
    for (auto& d : structs) {
        emit(std::string(d.isUnion ? "union " : "struct ") + d.tag + "\n{\n");
        for (auto& m : d.m) {
            if (m.sub >= 0) emit("    struct " + structs[m.sub].tag + " " + m.name + ";\n");
            else emit(std::string("    ") + tyName(m.t) + " " + m.name + (m.n ? "[" + std::to_string(m.n) + "]" : "") + ";\n");
        }
        emit("};\n\n");
    }
}

static std::string structKw(int d) { return std::string(structs[d].isUnion ? "union " : "struct ") + structs[d].tag; }

static void genGlobals() {
    int n = 0;
    // Each type gets one to three scalars, so every program has globals of all five types.
    for (int t = 0; t < 5; t++)
        for (int c = (int)rng.range(1, 3); c > 0; c--) {
            Scalar s{"g" + std::to_string(n++), (Ty)t, randomDomain((Ty)t), false, false, {0, 0}};
            bool st = rng.chance(25);
            emit(std::string(st ? "static " : "") + tyName(s.t) + " " + s.name);
            // A global without an initializer starts at 0 in C, which lies in every domain, so
            // leaving it out is fine for unsigned and half of the others.
            if (s.t != UN && rng.chance(50)) emit(" = " + std::to_string(initValue(s.dom)));
            emit(";\n");
            globals.sc.push_back(s);
        }
    for (int a = (int)rng.range(2, 4); a > 0; a--) {
        Ty t = randTy();
        // Both dimensions are powers of two, 2 to 16 for the first and 2 to 8 for the second, to
        // suit the index masks.
        Array ar{"ga" + std::to_string(globals.ar.size()), t, randomDomain(t), 1 << rng.range(1, 4), 0};
        if (rng.chance(35)) ar.n2 = 1 << rng.range(1, 3);
        emit(std::string(tyName(t)) + " " + ar.name + "[" + std::to_string(ar.n1) + "]");
        if (ar.n2) emit("[" + std::to_string(ar.n2) + "]");
        // The list may be shorter than the array; C sets the remaining elements to 0.
        if (!ar.n2 && t != UN && rng.chance(50)) {
            emit(" = { ");
            int k = (int)rng.range(1, ar.n1);
            for (int i = 0; i < k; i++) emit((i ? ", " : "") + std::to_string(initValue(ar.dom)));
            emit(" }");
        }
        emit(";\n");
        globals.ar.push_back(ar);
    }
    for (size_t d = 0; d < structs.size(); d++) {
        StructObj o{"gt" + std::to_string(globals.so.size()), (int)d, rng.chance(50) ? (int)(1 << rng.range(1, 2)) : 0, false};
        emit(structKw(o.def) + " " + o.name + (o.n ? "[" + std::to_string(o.n) + "]" : "") + ";\n");
        globals.so.push_back(o);
    }
    emit("struct Node\n{\n    long val;\n    short tag;\n    short w;\n    struct Node *next;\n};\n\n");
    emit("struct Node gn[8];\nstruct Node *ghead;\n");
    emit("long ck;\n");
    // printn divides by repeated subtraction from this table and prints exactly eight digits with
    // leading zeros. The checksum is at most 0xffffff, or 16777215, so eight are enough.
    emit("long tens[8] = { 10000000, 1000000, 100000, 10000, 1000, 100, 10, 1 };\n\n");
    emit("printn(n)\nlong n;\n{\n    int i, d;\n\n    if (n < 0)\n    {\n        putchar('-');\n        n = -n;\n    }\n"
         "    for (i = 0; i < 8; i++)\n    {\n        d = 0;\n        while (n >= tens[i])\n        {\n"
         "            n -= tens[i];\n            d++;\n        }\n        putchar('0' + d);\n    }\n}\n\n");
    // Each step takes 31 times the old checksum plus bits 0 to 19 and 12 to 23 of the value, so
    // the order of the values counts too. With ck below 2^24, ck << 5 stays below 2^29 and no
    // signed 32-bit sum overflows.
    emit("mix(v)\nlong v;\n{\n    ck = ((ck << 5) - ck + (v & 0xfffff) + ((v >> 12) & 0xfff)) & 0xffffff;\n}\n\n");
    emit("pck()\n{\n    printn(ck);\n    putchar('\\n');\n}\n\n");
}

// Declarations of a function's locals (scope gets them) and the lines
// that give each one its first value.
struct Locals {
    std::vector<std::string> decl, init;
};

// Writes one assignment per scalar, following nested structures by their path. Locals need this
// because C leaves automatic storage undefined and later code may read any member.
static void initMembers(Locals& L, const std::string& p, int d, int ind) {
    std::string pad(ind * 4, ' ');
    for (auto& m : structs[d].m) {
        if (m.sub >= 0) {
            initMembers(L, p + "." + m.name, m.sub, ind);
            continue;
        }
        if (m.n)
            for (int k = 0; k < m.n; k++)
                L.init.push_back(pad + p + "." + m.name + "[" + std::to_string(k) + "] = " + std::to_string(initValue(m.dom)) + ";");
        else
            L.init.push_back(pad + p + "." + m.name + " = " + std::to_string(initValue(m.dom)) + ";");
        // Only the first member of a union is set; assigning the next would overwrite its bytes.
        if (structs[d].isUnion) break;
    }
}

static void genLocals(Scope& sc, Locals& L, bool big) {
    int n = (int)rng.range(2, big ? 14 : 8);
    // Names are grouped so that each type gets one declaration. The map is ordered by type, which
    // keeps the output the same for a given seed.
    std::map<int, std::string> byType;
    for (int i = 0; i < n; i++) {
        Ty t = randTy();
        Scalar s{"v" + std::to_string(i), t, randomDomain(t), false, false, {0, 0}};
        sc.sc.push_back(s);
        byType[t] += (byType[t].empty() ? "" : ", ") + s.name;
        L.init.push_back("    " + s.name + " = " + std::to_string(initValue(s.dom)) + ";");
    }
    for (auto& [t, names] : byType) L.decl.push_back(std::string("    ") + tyName((Ty)t) + " " + names + ";");
    // The three counters are declared in every function and entered in the scope as inactive, so
    // no expression reads one before a loop gives it a value.
    L.decl.push_back("    int i0, i1, i2;");
    L.decl.push_back("    char *cp, *sp;");
    if (sc.proc) L.decl.push_back("    struct Node *np;");
    for (int i = 0; i < 3; i++) sc.sc.push_back({"i" + std::to_string(i), IN, {0, 16}, true, false, {0, 0}});
    if (rng.chance(60)) {
        Ty t = randTy();
        Array a{"la0", t, randomDomain(t), 1 << rng.range(1, 3), 0};
        L.decl.push_back(std::string("    ") + tyName(t) + " la0[" + std::to_string(a.n1) + "];");
        L.init.push_back("    for (i0 = 0; i0 < " + std::to_string(a.n1) + "; i0++)");
        // The mask is the domain's top, one less than a power of two and at most 63 here, so each
        // element starts inside its domain.
        L.init.push_back("        la0[i0] = (i0 * " + std::to_string(rng.range(1, 9)) + " + " + std::to_string(rng.range(0, 30)) + ") & " + std::to_string(a.dom.hi > 63 ? 63 : a.dom.hi) + ";");
        sc.ar.push_back(a);
    }
    if (!structs.empty() && rng.chance(50)) {
        int d = rng.below((int)structs.size());
        L.decl.push_back("    " + structKw(d) + " lt0;");
        initMembers(L, "lt0", d, 1);
        sc.so.push_back({"lt0", d, 0, false});
    }
    // Pointers into the arrays in sight, at a fixed offset.
    std::vector<Array> arrs;
    // Only arrays with one dimension qualify, since a pointer to the element type cannot name the
    // rows of a two-dimensional one.
    for (auto& a : sc.ar)
        if (!a.n2) arrs.push_back(a);
    for (int p = 0; p < 3 && !arrs.empty(); p++) {
        if (!rng.chance(55)) continue;
        Array& a = arrs[rng.below((int)arrs.size())];
        int off = rng.below(a.n1);
        // Pointers to one array share its offset or keep a power-of-two room.
        int room = a.n1 - off;
        // With 8 elements, offset 3 leaves 5, so the offset falls back to 0; offset 4 leaves 4 and
        // stays. genLv would otherwise have to give up indexing through this pointer.
        if (room & (room - 1)) off = 0;
        Ptr q{"lp" + std::to_string(p), a.t, a.dom, a.name, a.n1, off};
        L.decl.push_back(std::string("    ") + tyName(a.t) + " *" + q.name + ";");
        L.init.push_back("    " + q.name + (rng.chance(50) ? " = " + a.name + " + " + std::to_string(off) : " = &" + a.name + "[" + std::to_string(off) + "]") + ";");
        sc.pt.push_back(q);
    }
    // A copy, because the loop appends the new pointers to the list it would be walking, which
    // could move its storage. It also keeps pointers from being taken to the pointers just added.
    std::vector<StructObj> objs = sc.so;
    for (auto& o : objs) {
        if (o.ptr || !rng.chance(50)) continue;
        std::string nm = "lq" + std::to_string(sc.so.size());
        L.decl.push_back("    " + structKw(o.def) + " *" + nm + ";");
        std::string target = o.n ? "&" + o.name + "[" + std::to_string(rng.below(o.n)) + "]" : "&" + o.name;
        L.init.push_back("    " + nm + " = " + target + ";");
        sc.so.push_back({nm, o.def, 0, true});
    }
    // A function pointer is declared only when the group already has members, so it always gets a
    // valid target.
    if (!fpGroup.empty() && rng.chance(50)) {
        L.decl.push_back("    long (*fp0)();");
        L.init.push_back("    fp0 = &" + fpGroup[rng.below((int)fpGroup.size())] + ";");
        sc.fps.push_back("fp0");
    }
}

// Visits every scalar in declaration order, including both views of a union, so a wrong byte in
// either one can change the checksum.
static void dumpMembers(const std::string& p, int d) {
    for (auto& m : structs[d].m) {
        if (m.sub >= 0) dumpMembers(p + "." + m.name, m.sub);
        else if (m.n) for (int k = 0; k < m.n; k++) line(1, "mix(" + p + "." + m.name + "[" + std::to_string(k) + "]);");
        else line(1, "mix(" + p + "." + m.name + ");");
    }
}

// The end of main: every global into the checksum, which is printed.
static void dumpGlobals() {
    for (auto& s : globals.sc) line(1, "mix(" + s.name + ");");
    for (auto& a : globals.ar) {
        line(1, "for (i0 = 0; i0 < " + std::to_string(a.n1) + "; i0++)");
        if (a.n2) {
            line(2, "for (i1 = 0; i1 < " + std::to_string(a.n2) + "; i1++)");
            line(3, "mix(" + a.name + "[i0][i1]);");
        } else {
            line(2, "mix(" + a.name + "[i0]);");
        }
    }
    for (auto& o : globals.so)
        for (int k = 0; k < (o.n ? o.n : 1); k++)
            dumpMembers(o.n ? o.name + "[" + std::to_string(k) + "]" : o.name, o.def);
    line(1, "for (i0 = 0; i0 < 8; i0++)");
    line(2, "mix(gn[i0].val + gn[i0].tag + gn[i0].w);");
    line(1, "pck();");
}

// Emits one function and records its cost for later callers. A pure one starts from an empty scope
// and so sees no globals; the others get their own copy of the global scope, so locals added here
// do not leak into the next function.
static void genFunction(Func& f, bool pure, int callable, bool isMain) {
    Scope sc = pure ? Scope{} : globals;
    sc.proc = !pure;
    sc.callable = callable;
    f.pure = pure;
    // Leaving out the type makes the function an implicit int, as old C allows, so this is done
    // only when it returns int. main always goes without.
    std::string head = (f.ret == IN && rng.chance(50)) || isMain ? "" : std::string(tyName(f.ret)) + " ";
    head += f.name + "(";
    std::string pdecl;
    for (size_t i = 0; i < f.pt.size(); i++) {
        std::string nm = "a" + std::to_string(i);
        head += (i ? ", " : "") + nm;
        pdecl += std::string(tyName(f.pt[i])) + " " + nm + ";\n";
        // Parameters join the scope as ordinary scalars with the domain to which genCall masks the
        // arguments.
        sc.sc.push_back({nm, f.pt[i], f.pd[i], false, false, {0, 0}});
    }
    emit(head + ")\n" + pdecl + "{\n");
    // Declarations and first values are collected apart, because old C wants all declarations at
    // the start of a block, ahead of any statement.
    Locals L;
    sc.proc = !pure;
    genLocals(sc, L, !pure || rng.chance(30));
    if (callsOpt && !pure) callLocals(sc, L.decl, L.init);
    // Gets no assignment at entry, since its value has to last from call to call; C starts it at
    // 0. Pure functions do not get one, as their result would then depend on earlier calls.
    if (!pure && !isMain && rng.chance(50)) {
        Ty t = randTy();
        Scalar s{"vs0", t, randomDomain(t), false, false, {0, 0}};
        L.decl.push_back(std::string("    static ") + tyName(t) + " vs0;");
        sc.sc.push_back(s);
    }
    for (auto& d : L.decl) emit(d + "\n");
    emit("\n");
    for (auto& i : L.init) emit(i + "\n");
    // The scope keeps a pointer to this copy, so it must stay alive while the body is generated.
    Func self = f;
    sc.self = &self;
    sc.mult = 1;
    // The running cost starts with the fixed entry work and two units per line of initialization.
    // affordable adds to it with every call it allows.
    sc.cost = 20 + (i64)L.init.size() * 2;
    genBlock(sc, 1, (int)rng.range(3, pure ? 8 : 14), 3);
    if (sc.proc)
        for (auto& s : sc.sc)
            if (!s.counter && rng.chance(60)) line(1, "mix(" + s.name + ");");
    if (isMain) dumpGlobals();
    // Fitting the value into the return domain keeps the promise callers use: genCall gives a call
    // exactly this interval.
    line(1, "return " + fitDom(gen(sc, 4, {}), f.rdom).s + ";");
    // Read only after the return expression is built, as that may contain calls that add to the
    // cost.
    f.cost = sc.cost + 40;
    emit("}\n\n");
}

// The parameter types and domains are filled in step and must stay the same length. The cost stays
// 0 until genFunction has produced the body.
static Func signature(const std::string& name, int maxParams) {
    Func f{name, (Ty)rng.range(0, 4), {0, 0}, {}, {}, true, 0};
    f.rdom = randomDomain(f.ret);
    for (int i = (int)rng.range(0, maxParams); i > 0; i--) {
        Ty t = randTy();
        f.pt.push_back(t);
        f.pd.push_back(randomDomain(t));
    }
    return f;
}

// The depth argument is limited to 0..7 by its parameter domain, and every call lowers it by one,
// so the recursion ends after at most eight levels. The fixed cost of 200 stands in for one that
// is otherwise measured while a body is generated.
static void genRecursive() {
    int c = (int)rng.range(1, 9), m = (int)rng.range(1, 15);
    emit("long rec(n, a)\nint n;\nlong a;\n{\n    if (n <= 0)\n        return a & 0x3fff;\n");
    emit("    return (rec(n - 1, (a + n * " + std::to_string(c) + ") & 0x3fff) + (a & " + std::to_string(m) + ")) & 0x3fff;\n}\n\n");
    functions.push_back({"rec", LO, {0, 0x3fff}, {IN, LO}, {{0, 7}, {0, 0x3fff}}, true, 200});
    emit("ping(n, a)\nint n;\nlong a;\n{\n    if (n <= 0)\n        return a;\n    return pong(n - 1, (a + 3) & 0x3fff);\n}\n\n");
    emit("pong(n, a)\nint n;\nlong a;\n{\n    if (n <= 0)\n        return a & 0xff;\n    return ping(n - 1, (a << 1) & 0x3fff) + 1;\n}\n\n");
    // The extra 8 covers the 1 that each pong adds on the way back. From n = 6, ping returns at
    // most 0x3fff + 3, as three pongs lie between. Only ping is registered, so pong runs only
    // through it.
    functions.push_back({"ping", IN, {0, 0x3fff + 8}, {IN, LO}, {{0, 7}, {0, 0x3fff}}, true, 200});
}

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; i++) {
        if (std::string(argv[i]) == "--calls") callsOpt = true;
        else args.push_back(argv[i]);
    }
    unsigned long long seed = args.size() > 0 ? std::strtoull(args[0].c_str(), nullptr, 10) : 1;
    if (args.size() > 1) avoided = args[1];
    // Must come before the first draw, because every choice in the program follows from this one
    // sequence.
    rng.s = seed * 0x9E3779B97F4A7C15ULL + 0x1234567;
    for (int i = 0; i < 4; i++) rng.next();
    emit("/* diff_gen " + std::to_string(seed) + (callsOpt ? " --calls" : "") + " */\n");
    genStructs();
    genGlobals();
    // One signature for the whole group, since a call through a pointer may reach any member and
    // its arguments and result must suit them all.
    Func g{"fq0", LO, {0, 32767}, {LO, LO}, {{-16384, 16383}, {0, 4095}}, true, 0};
    int groupSize = (int)rng.range(0, 3);
    for (int i = 0; i < groupSize; i++) {
        Func f = g;
        f.name = "fq" + std::to_string(i);
        genFunction(f, true, (int)functions.size(), false);
        functions.push_back(f);
        // A function joins the group only after its body is written, so its own pointers can reach
        // only earlier members and never itself.
        fpGroup.push_back(f.name);
    }
    for (auto& f : functions) f.cost = functions.back().cost;  // a call through the pointer: any of them
    genRecursive();
    if (callsOpt) {
        genCallFuncs(globals);
        genRecFuncs(globals);
        addCallPtrs(globals);
    }
    // Numbering by the size of the list gives each function a name of its own, whatever was added
    // before.
    for (int i = (int)rng.range(2, 6); i > 0; i--) {
        Func f = signature("f" + std::to_string(functions.size()), 8);
        genFunction(f, true, (int)functions.size(), false);
        functions.push_back(f);
    }
    // These come after the pure functions and may use globals. gen and narrowLeaf skip them when
    // choosing a call, since an effect inside an expression could depend on the order of
    // evaluation.
    for (int i = (int)rng.range(1, 4); i > 0; i--) {
        Func f = signature("p" + std::to_string(functions.size()), 4);
        f.ret = IN;
        f.rdom = randomDomain(IN);
        genFunction(f, false, (int)functions.size(), false);
        f.pure = false;
        functions.push_back(f);
    }
    // Generated last, so that every other function is callable from it. The result of 0 to 63 fits
    // in a process exit status.
    Func m{"main", IN, {0, 63}, {}, {}, false, 0};
    genFunction(m, false, (int)functions.size(), true);
    std::fputs(out.c_str(), stdout);
    return 0;
}
