// Self-recursive functions of the random programs (diff_gen --calls). A
// count parameter n (of any type, 0..N) ends the recursion at an early
// return `if (n <= k)`; calls pass n - 1, n - 2 or n / 2, so the depth is
// bounded by N and the work by the number of calls. Shapes:
//   tail    return f(n - 1, b, a);  parameters swapped, rotated, changed
//   linear  return t op f(n - 1, ...);  or f(...) op t
//   double  return [t op] (f(n - 1, ...) op f(n - 2, ...)) [op t]
//   none    no value: writes globals, then f(n - 1, ...); as a statement
// The result interval of linear and double ones is followed from depth 0
// to N; when it leaves the type (or a product its 16 bits) the result is
// masked instead.
#include "gen.h"

#include <algorithm>

static Iv hull(Iv a, Iv b) { return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)}; }

// a op b inside R, with pass68's 16-bit products; no negative operand of
// an unsigned operation.
static bool ivOp(char op, Iv a, Iv b, Iv R, Iv& r) {
    if (R.lo >= 0 && (a.lo < 0 || b.lo < 0)) return false;
    if (op == '+') r = {a.lo + b.lo, a.hi + b.hi};
    else if (op == '-') r = {a.lo - b.hi, a.hi - b.lo};
    else if (op == '*') {
        if (maxAbs(a) > 32767 || maxAbs(b) > 32767) return false;
        i64 c[4] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
        r = {*std::min_element(c, c + 4), *std::max_element(c, c + 4)};
    } else if (op == '&' && (a.lo >= 0 || b.lo >= 0)) {
        r = {0, a.lo >= 0 && b.lo >= 0 ? std::min(a.hi, b.hi) : a.lo >= 0 ? a.hi : b.hi};
    } else if (a.lo >= 0 && b.lo >= 0) {
        r = {0, pow2above(std::max(a.hi, b.hi)) - 1};
    } else {
        i64 B = pow2above(std::max(maxAbs(a), maxAbs(b)));
        r = {-B, B - 1};
    }
    return inside(r, R);
}

struct Rec {
    Func f;
    std::vector<std::string> names;
    int pn;       // the count parameter
    int N, k;     // n in 0..N; n <= k returns
    int step;     // the largest decrement; k >= step - 1
    bool halve;   // n / 2 instead of n - d
    bool clean;   // the other parameters of one type and domain, passed swapped or rotated as they are
};

struct Shape {
    int form;     // 1 linear, 2 double
    char op;      // between the calls, or between the term and the call
    bool callLeft;  // linear: the call left of op; double: f(n - 1) left
    Ex lt, rt;    // terms; s empty when absent
    char lop, rop;
};

// The range of an operation of a call result with a term.
static Iv termRange(Ty ret, const Ex& t) {
    if (t.cst) return tyRange(ret);
    Iv R = tyRange(narrowTy(ret, t.t));
    if (wideTy(ret, t.t) == UN) R.lo = 0;
    return R;
}

static bool step(const Rec& r, const Shape& sh, Iv c1, Iv c2, Iv& x) {
    Ty t = r.f.ret;
    if (sh.form == 1) {
        const Ex& e = sh.lt;
        return sh.callLeft ? ivOp(sh.op, c1, e.v, termRange(t, e), x) : ivOp(sh.op, e.v, c1, termRange(t, e), x);
    }
    if (!(sh.callLeft ? ivOp(sh.op, c1, c2, tyRange(t), x) : ivOp(sh.op, c2, c1, tyRange(t), x))) return false;
    if (!sh.lt.s.empty() && !ivOp(sh.lop, sh.lt.v, x, termRange(t, sh.lt), x)) return false;
    if (!sh.rt.s.empty() && !ivOp(sh.rop, x, sh.rt.v, termRange(t, sh.rt), x)) return false;
    return true;
}

// The hull of the results for n = 0..N without a mask.
static bool followDepths(const Rec& r, const Shape& sh, int d, Iv base, bool early2, Iv& all) {
    std::vector<Iv> B;
    all = base;
    for (int m = 0; m <= r.N; m++) {
        Iv x = base;
        if (m > r.k) {
            Iv c1 = B[m - (sh.form == 1 ? d : 1)], c2 = sh.form == 2 ? B[m - 2] : c1;
            if (!step(r, sh, c1, c2, x)) return false;
            if (early2) x = hull(x, base);
        }
        B.push_back(x);
        all = hull(all, x);
    }
    return true;
}

static Ex paramEx(const Rec& r, int i) { return Ex{r.names[i], r.f.pd[i], r.f.pt[i], false, 0}; }

static i64 inner;  // the work of the other calls in one call of the function being made

// An expression mostly of the parameters; with calls, at times a call of
// a small function.
static Ex paramExpr(Scope& sc, const Rec& r, int pct = 70, bool calls = false) {
    std::vector<Ex> ps;
    for (size_t i = 0; i < r.names.size(); i++) ps.push_back(paramEx(r, (int)i));
    Ex c;
    if (calls && rng.chance(12) && smallCall(sc, ps, c, inner)) return c;
    return leavesExpr(sc, ps, pct);
}

static Ex term(Scope& sc, const Rec& r) {
    int k = rng.below(4);
    if (k == 0) {
        i64 c = rng.range(1, 15);
        return Ex{std::to_string(c), {c, c}, IN, true, c};
    }
    Ex p = paramEx(r, rng.below((int)r.names.size()));
    if (k == 1) return p;
    if (k == 2) return fitDom(p, {0, (1 << rng.range(1, 4)) - 1});
    return paramExpr(sc, r, 70, true);
}

static char anyOp() { return "+-*|&^"[rng.below(6)]; }

static std::vector<int> permutation(const Rec& r) {
    std::vector<int> others, perm(r.names.size());
    for (size_t i = 0; i < r.names.size(); i++) {
        perm[i] = (int)i;
        if ((int)i != r.pn) others.push_back((int)i);
    }
    int k = r.clean ? (int)rng.range(1, 2) : rng.below(3);
    if (others.size() < 2 || k == 0) return perm;
    if (k == 1) {
        int a = rng.below((int)others.size()), b = rng.below((int)others.size());
        std::swap(perm[others[a]], perm[others[b]]);
    } else {
        for (size_t i = 0; i < others.size(); i++) perm[others[i]] = others[(i + 1) % others.size()];
    }
    return perm;
}

static std::string nArg(const Rec& r, int d) {
    if (r.halve) return rng.chance(50) ? "n / 2" : "n >> 1";
    return "n - " + std::to_string(d);
}

static std::string recCall(Scope& sc, const Rec& r, int d, const std::vector<int>& perm) {
    std::string s = r.f.name + "(";
    for (size_t i = 0; i < r.names.size(); i++) {
        std::string a;
        if ((int)i == r.pn) a = nArg(r, d);
        else a = fitDom(!r.clean && rng.chance(25) ? paramExpr(sc, r, 70, true) : paramEx(r, perm[i]), r.f.pd[i]).s;
        s += (i ? ", " : "") + a;
    }
    return s + ")";
}

static std::string countTest(int k) {
    std::string K = std::to_string(k), K1 = std::to_string(k + 1);
    switch (rng.below(k == 0 ? 6 : 4)) {
    case 0: return "n <= " + K;
    case 1: return "n < " + K1;
    case 2: return K + " >= n";
    case 3: return K1 + " > n";
    case 4: return "n == 0";
    default: return "!n";
    }
}

static std::string paramTest(Scope& sc, const Rec& r) {
    int i = rng.below((int)r.names.size());
    if (i == r.pn || rng.chance(40)) return paramExpr(sc, r, 100).s;
    std::string c = std::to_string(rng.range(0, std::min<i64>(r.f.pd[i].hi, 300)));
    static const char* forms[] = {" == ", " < ", " > ", " & ", " != "};
    return r.names[i] + forms[rng.below(5)] + c;
}

// Mostly a parameter or an expression of them, so that the result tells
// what the calls passed.
static Ex baseValue(Scope& sc, const Rec& r, Iv bdom) {
    int k = rng.below(10);
    i64 c = bdom.hi / 2;
    Ex e = k < 5 ? paramEx(r, rng.below((int)r.names.size()))
         : k < 9 ? paramExpr(sc, r, 70, true)
                 : Ex{std::to_string(c), {c, c}, IN, true, c};
    return fitDom(e, bdom);
}

// A parameter of 32 bits whose address is taken (q0 = &a; *q0 = ...).
static int addrParam(const Rec& r) {
    for (int t = 0; t < 4; t++) {
        int i = rng.below((int)r.names.size());
        Ty ty = r.f.pt[i];
        if (i != r.pn && ty != CH && ty != SH) return i;
    }
    return -1;
}

static void addrStmts(const Rec& r, int i) {
    line(1, "q0 = &" + r.names[i] + ";");
    if (rng.chance(50)) line(1, "*q0 = (*q0 + " + std::to_string(rng.range(1, 9)) + ") & " + num(r.f.pd[i].hi) + ";");
    else line(1, "*q0 = *q0 >> 1;");
}

static i64 callCount(const Rec& r, int form, int d) {
    std::vector<i64> C;
    for (int m = 0; m <= r.N; m++) {
        i64 c = 1;
        if (m > r.k) c += form == 2 ? C[m - 1] + C[m - 2] : C[r.halve ? m / 2 : m - d];
        C.push_back(c);
    }
    return C.back();
}

static Rec recPlan(const std::string& name, int form) {
    Rec r;
    r.f = Func{name, randTy(), {0, 0}, {}, {}, form != 3, 0};
    r.f.kind = form == 3 ? 3 : 1;
    int np = (int)rng.range(1, 4);
    r.pn = rng.chance(70) ? 0 : rng.below(np);
    bool same = rng.chance(form == 0 ? 70 : 50);
    r.clean = form == 0 && same && rng.chance(60);
    Ty st = randTy();
    Iv sd = randomDomain(st);
    static const int tops[] = {1, 3, 7, 15, 31};
    r.N = form == 2 ? tops[rng.chance(15) ? 3 : rng.range(1, 2)] : tops[rng.range(1, 4)];
    r.halve = form == 0 && rng.chance(15);
    r.step = form == 2 ? 2 : rng.chance(25) ? 2 : 1;
    r.k = (int)rng.range(r.step - 1, r.step);
    for (int i = 0; i < np; i++) {
        Ty t = same ? st : randTy();
        Iv d = same ? sd : randomDomain(t);
        if (i == r.pn) t = randTy(), d = {0, r.N};
        r.f.pt.push_back(t);
        r.f.pd.push_back(d);
        r.names.push_back(i == r.pn ? "n" : "a" + std::to_string(i));
    }
    if (form == 3) r.f.ret = IN;
    return r;
}

static Iv smallDomain(Ty t) {
    int b = (int)rng.range(1, 5);
    if (t != CH && t != UN && rng.chance(30)) return {-(1LL << b), (1LL << b) - 1};
    return {0, (1LL << b) - 1};
}

// The return statement of a linear or double one; sets the result interval.
static void combined(Scope& sc, Rec& r, int form, Iv bdom, bool early2) {
    Shape sh{form, anyOp(), rng.chance(form == 1 ? 50 : 70), {}, {}, anyOp(), anyOp()};
    if (form == 1 || rng.chance(35)) sh.lt = term(sc, r);
    if (form == 2 && rng.chance(35)) sh.rt = term(sc, r);
    int d = form == 1 ? (int)rng.range(1, r.step) : 1;
    Iv all;
    bool plain = followDepths(r, sh, d, bdom, early2, all);
    while (!plain && r.N > 3 && rng.chance(70)) {
        r.N /= 2;
        r.f.pd[r.pn] = {0, r.N};
        plain = followDepths(r, sh, d, bdom, early2, all);
    }
    Iv M{0, 0};
    if (!plain) {  // masked: calls in hull(bdom, M), the result masked into M
        i64 top = r.f.ret == CH ? 63 : r.f.ret == SH ? 0x3fff : 0xffff;
        if (sh.op == '*') top = r.f.ret == CH ? 7 : r.f.ret == SH ? 127 : 0x3fff;
        M = {0, pow2above(std::max({top >> rng.range(0, 6), bdom.hi, (i64)1})) - 1};
        Iv c = hull(bdom, M), x;
        if (!step(r, sh, c, c, x)) {
            sh = Shape{form, '+', true, {}, {}, '+', '+'};
            if (form == 1) sh.lt = Ex{"1", {1, 1}, IN, true, 1};
            M = {0, 31};
            c = hull(bdom, M);
            step(r, sh, c, c, x);
        }
        all = hull(bdom, M);
    }
    r.f.rdom = all;
    std::vector<int> p1 = permutation(r), p2 = rng.chance(50) ? p1 : permutation(r);
    std::string e;
    if (form == 1) {
        std::string c = recCall(sc, r, d, p1);
        e = sh.callLeft ? c + " " + sh.op + " " + sh.lt.s : sh.lt.s + " " + sh.op + " " + c;
    } else {
        std::string c1 = recCall(sc, r, 1, p1), c2 = recCall(sc, r, 2, p2);
        e = sh.callLeft ? c1 + " " + sh.op + " " + c2 : c2 + " " + sh.op + " " + c1;
        if (!sh.lt.s.empty()) e = sh.lt.s + " " + sh.lop + " (" + e + ")";
        if (!sh.rt.s.empty()) e = "(" + e + ") " + sh.rop + " " + sh.rt.s;
    }
    if (!plain) e = fitDom(Ex{"(" + e + ")", {M.lo - 1, M.hi + 1}, r.f.ret, false, 0}, M).s;
    line(1, "return " + e + ";");
    r.f.cost = callCount(r, form, d) * (50 + inner);
}

static void recFunc(const std::string& name, Scope& glob) {
    int w = rng.below(100);
    int form = w < 35 ? 0 : w < 55 ? 1 : w < 85 ? 2 : 3;
    Rec r = recPlan(name, form);
    inner = 0;
    Scope sc = paramScope(r.f, form == 3 ? &glob : nullptr, r.names);
    funcHead(r.f, r.names, form == 3 || (r.f.ret == IN && rng.chance(50)));
    int ap = rng.chance(30) ? addrParam(r) : -1;
    if (ap >= 0) line(1, std::string(tyName(r.f.pt[ap])) + " *q0;"), out += "\n";
    if (ap >= 0 && rng.chance(20)) addrStmts(r, ap), ap = -1;
    Iv bdom = form == 0 ? randomDomain(r.f.ret) : smallDomain(r.f.ret);
    bool early2 = rng.chance(35), first2 = early2 && rng.chance(25);
    std::string bt = countTest(r.k), t2 = early2 ? paramTest(sc, r) : "";
    std::string rv = form == 3 ? "return;" : "return " + baseValue(sc, r, bdom).s + ";";
    std::string rv2 = form == 3 ? "return;" : "return " + baseValue(sc, r, bdom).s + ";";
    if (first2) line(1, "if (" + t2 + ")"), line(2, rv2);
    line(1, "if (" + bt + ")");
    line(2, rv);
    if (early2 && !first2) line(1, "if (" + t2 + ")"), line(2, rv2);
    if (ap >= 0) addrStmts(r, ap);
    std::vector<int> perm = permutation(r);
    if (form == 0) {
        r.f.rdom = bdom;
        if (rng.chance(20)) {
            int i = rng.below((int)r.names.size());
            if (i != r.pn) line(1, r.names[i] + " = " + fitDom(paramExpr(sc, r), r.f.pd[i]).s + ";");
        }
        if (rng.chance(30)) {
            line(1, "if (" + paramExpr(sc, r).s + ")");
            line(2, "return " + recCall(sc, r, (int)rng.range(1, r.step), permutation(r)) + ";");
        }
        line(1, "return " + recCall(sc, r, (int)rng.range(1, r.step), perm) + ";");
        r.f.cost = callCount(r, 0, 1) * (50 + inner);
    } else if (form == 3) {
        r.f.rdom = {0, 0};
        Lv lv;
        for (int i = (int)rng.range(1, 2); i > 0; i--)
            if (genLv(sc, {"n"}, true, lv)) line(1, lv.s + " = " + fitDom(paramExpr(sc, r), lv.dom).s + ";");
        bool twice = r.N <= 7 && r.step == 2 && rng.chance(40);
        line(1, recCall(sc, r, 1, perm) + ";");
        if (twice) line(1, recCall(sc, r, 2, permutation(r)) + ";");
        if (rng.chance(30) && genLv(sc, {"n"}, true, lv)) line(1, lv.s + " = " + fitDom(paramExpr(sc, r), lv.dom).s + ";");
        r.f.cost = callCount(r, twice ? 2 : 0, 1) * (60 + inner);
    } else {
        combined(sc, r, form, bdom, early2);
    }
    out += "}\n\n";
    addRecGroup((int)functions.size());
    functions.push_back(r.f);
}

void genRecFuncs(Scope& glob) {
    for (int i = (int)rng.range(1, 4); i > 0; i--) recFunc("r" + std::to_string(functions.size()), glob);
}
