// Shared records of the random program generator (diff_gen).
//
// Every expression carries the interval its value lies in and its type as
// pass68 and GCC see it. Every variable has a domain (a smaller interval
// its value stays in between statements); assignments mask their value
// into the domain. From these intervals the generator keeps each program
// inside the language pass68 accepts and away from every place where
// pass68 differs from C on purpose, so GCC's output is the oracle.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

using i64 = long long;

enum Ty { CH = 0, SH = 1, IN = 2, LO = 3, UN = 4 };

struct Iv {
    i64 lo, hi;
};

// Magnitudes of values and ranges, and the power of two above a bound.
inline i64 absOf(i64 v) { return v < 0 ? -v : v; }
inline i64 maxAbs(Iv v) { return absOf(v.lo) > absOf(v.hi) ? absOf(v.lo) : absOf(v.hi); }
inline i64 pow2above(i64 m) {
    i64 b = 1;
    while (b <= m) b <<= 1;
    return b;
}

struct Ex {
    std::string s;
    Iv v;
    Ty t;
    bool cst;  // constant expression: cv is its value
    i64 cv;
    bool truth = false;  // a comparison, !, && or || at the top (made by branches)
};

struct Rng {
    uint64_t s;
    uint64_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    int below(int n) { return n <= 1 ? 0 : (int)(next() % (uint64_t)n); }
    bool chance(int pct) { return below(100) < pct; }
    i64 range(i64 lo, i64 hi) { return lo + (i64)(next() % (uint64_t)(hi - lo + 1)); }
};
extern Rng rng;

// A scalar that can be read and (unless frozen) written.
struct Scalar {
    std::string name;
    Ty t;
    Iv dom;
    bool counter;  // a loop counter: readable only inside its loop
    bool active;   // counter inside its loop; cur is its range there
    Iv cur;
};

struct Array {
    std::string name;
    Ty t;
    Iv dom;
    int n1, n2;  // n2 == 0: one dimension
};

struct Member {
    std::string name;
    Ty t;
    Iv dom;
    int n;    // array length, 0 for a scalar
    int sub;  // nested structure index, -1 for none
};

struct StructDef {
    std::string tag;
    std::vector<Member> m;
    bool isUnion;
};

// A structure object: a variable, an array of them, or a pointer to one.
struct StructObj {
    std::string name;
    int def;
    int n;       // array length, 0 for one object
    bool ptr;    // name is a pointer to one object
};

// A pointer into an array: it holds arr + off (arr has n elements).
struct Ptr {
    std::string name;
    Ty t;
    Iv dom;
    std::string arr;
    int n, off;
};

struct Func {
    std::string name;
    Ty ret;
    Iv rdom;
    std::vector<Ty> pt;
    std::vector<Iv> pd;
    bool pure;
    i64 cost;  // a bound on the work of one call
    // The functions of --calls (0: the others): 1 reads only its
    // parameters, 2 also reads globals or writes a static of its own, 3
    // has no value and writes globals. Kinds 2 and 3 are called only as
    // the one call of a statement, kind 3's value is never used.
    int kind = 0;
    std::vector<std::string> writes = {};  // globals a kind 3 one assigns whole
};

// A function pointer and the functions of one signature it may hold; sig
// is the signature with the widest result interval, cost and kind.
struct CallPtr {
    std::string name;
    std::vector<std::string> targets;
    Func sig;
};

struct Scope {
    std::vector<Scalar> sc;
    std::vector<Array> ar;
    std::vector<StructObj> so;
    std::vector<Ptr> pt;
    std::vector<std::string> fps;  // function pointers of the pointer group
    std::vector<CallPtr> cps;      // function pointers of --calls
    bool proc;                     // may touch globals and print
    int callable;                  // functions[0..callable) may be called
    Func* self;
    int labels;
    int loopDepth;
    int switchDepth;
    i64 mult;  // iterations of the enclosing loops
    i64 cost;  // work of the function so far
};

// Whether a call of f fits the work budget here; counts it when it does.
bool affordable(Scope& sc, const Func& f);

struct Lv {
    std::string s;
    Ty t;
    Iv dom;
    std::string base;
};

extern std::vector<StructDef> structs;
extern std::vector<Func> functions;
extern std::vector<std::string> fpGroup;  // pure functions of one signature
extern std::string out;

using Names = std::set<std::string>;

// Shapes left out on request (diff_gen SEED AVOID,...), so that known
// faults do not hide the others: "wordindex" (array indexes of type int
// only), "ptrdiff" (no pointer minus array name), "ptrcmp" (no
// comparison of pointers inside expressions), "nestedcall" (calls only as
// the whole right side of an assignment to a variable), "truthdiv" (no
// truth value as the left operand of / or %), "narrowternary" (no ?: with
// a char, short or constant arm).
bool avoid(const char* what);

// Types.
const char* tyName(Ty t);
Iv tyRange(Ty t);
Ty narrowTy(Ty a, Ty b);
Ty wideTy(Ty a, Ty b);
bool inside(Iv a, Iv b);
Iv randomDomain(Ty t);
std::string num(i64 v);

// Expressions.
Ex leafConst();
Ex gen(Scope& sc, int depth, const Names& excl);
Ex fitDom(Ex e, Iv d);
Ex fitAbs(Ex e, i64 maxabs);
bool binop(Ex l, const std::string& op, Ex r, bool fixLeft, Ex& res);
bool genLv(Scope& sc, const Names& excl, bool forWrite, Lv& lv);
Ex lvEx(const Lv& lv);
std::string genIndex(Scope& sc, int n, const Names& excl);
Ex genCall(Scope& sc, int depth, const Names& excl, const Func& f);

// The functions of --calls and their callers (gen_call.cpp, gen_rec.cpp).
extern bool callsOpt;
Ty randTy();
void genCallFuncs(Scope& glob);
void genRecFuncs(Scope& glob);
void callLocals(Scope& sc, std::vector<std::string>& decl, std::vector<std::string>& init);
bool callStmt(Scope& sc, int ind);
void addCallPtrs(Scope& glob);
void addRecGroup(int fn);
// An expression of the given leaves (pct in 100 of its leaves), else of the scope.
Ex leavesExpr(Scope& sc, const std::vector<Ex>& leaves, int pct = 70);
// A call of an earlier small function of kind 1, its arguments of the
// leaves; adds its work to cost.
bool smallCall(Scope& sc, const std::vector<Ex>& leaves, Ex& c, i64& cost);
Scope paramScope(const Func& f, const Scope* glob, const std::vector<std::string>& names);
void funcHead(const Func& f, const std::vector<std::string>& names, bool implicitInt);

// Statements.
void line(int ind, const std::string& s);
void genBlock(Scope& sc, int ind, int count, int depth);
void genStmt(Scope& sc, int ind, int depth);
void maskAfter(int ind, const Lv& lv, Iv v);
bool genTemplate(Scope& sc, int ind);
