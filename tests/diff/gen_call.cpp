// Small functions of the random programs (diff_gen --calls): one to a few
// statements returning an expression of their parameters (kind 1), also of
// the globals and of a static of their own (kind 2), or without a value,
// writing globals (kind 3). They come in families of one signature, each
// family with a function pointer that may hold any of them. Their callers
// pass arguments of every width, some with side effects, and use the
// result or drop it.
#include "gen.h"

#include <algorithm>
#include <cstdio>

bool callsOpt;

Scope paramScope(const Func& f, const Scope* glob, const std::vector<std::string>& names) {
    Scope sc = glob ? *glob : Scope{};
    sc.cps.clear();
    sc.fps.clear();
    sc.proc = false;
    sc.callable = 0;
    sc.self = nullptr;
    sc.labels = sc.loopDepth = sc.switchDepth = 0;
    sc.mult = 1;
    sc.cost = 0;
    for (size_t i = 0; i < f.pt.size(); i++) sc.sc.push_back({names[i], f.pt[i], f.pd[i], false, false, {0, 0}});
    return sc;
}

void funcHead(const Func& f, const std::vector<std::string>& names, bool implicitInt) {
    std::string h = implicitInt ? "" : std::string(tyName(f.ret)) + " ";
    h += f.name + "(";
    for (size_t i = 0; i < names.size(); i++) h += (i ? ", " : "") + names[i];
    out += h + ")\n";
    for (size_t i = 0; i < names.size(); i++) out += std::string(tyName(f.pt[i])) + " " + names[i] + ";\n";
    out += "{\n";
}

static std::vector<std::string> paramNames(const Func& f) {
    std::vector<std::string> n;
    for (size_t i = 0; i < f.pt.size(); i++) n.push_back("a" + std::to_string(i));
    return n;
}

// The small functions of kind 1 and 3 defined so far: a small function
// may call one (also as its last act: a jump to it once optimized).
static std::vector<int> smallPure, smallVoid;
static i64 calleeCost;  // the work of the calls in the function being made

// The values a small function works on: its parameters and its static.
static std::vector<Ex> own;

static Ex leafOf(Scope& sc, const std::vector<Ex>& leaves, int pct) {
    if (!leaves.empty() && rng.chance(pct)) return leaves[rng.below((int)leaves.size())];
    return gen(sc, 1, {});
}

Ex leavesExpr(Scope& sc, const std::vector<Ex>& leaves, int pct) {
    static const char* ops[] = {"+", "-", "&", "|", "^", "*", "<<", ">>", "/", "%", "<", "==", "+", "-"};
    Ex e = leafOf(sc, leaves, pct);
    for (int i = (int)rng.range(0, 3); i > 0; i--) {
        Ex r = leafOf(sc, leaves, pct), res;
        const char* op = ops[rng.below(sizeof ops / sizeof *ops)];
        if (rng.chance(50) ? binop(e, op, r, true, res) : binop(r, op, e, true, res)) e = res;
    }
    return e;
}

static Ex ownExpr(Scope& sc) { return leavesExpr(sc, own); }

static Ex ownCall(Scope& sc, const Func& g) {
    std::string s = g.name + "(";
    for (size_t i = 0; i < g.pt.size(); i++) s += (i ? ", " : "") + fitDom(ownExpr(sc), g.pd[i]).s;
    calleeCost += g.cost;
    return Ex{s + ")", g.rdom, g.ret, false, 0};
}

bool smallCall(Scope& sc, const std::vector<Ex>& leaves, Ex& c, i64& cost) {
    if (smallPure.empty()) return false;
    const Func& g = functions[smallPure[rng.below((int)smallPure.size())]];
    std::string s = g.name + "(";
    for (size_t i = 0; i < g.pt.size(); i++) s += (i ? ", " : "") + fitDom(leavesExpr(sc, leaves), g.pd[i]).s;
    cost += g.cost;
    c = Ex{s + ")", g.rdom, g.ret, false, 0};
    return true;
}

static Ex smallValue(Scope& sc, const Func& f) {
    if (!smallPure.empty() && rng.chance(15)) {  // the value of another call
        const Func& g = functions[smallPure[rng.below((int)smallPure.size())]];
        if (inside(g.rdom, f.rdom) && (g.ret == f.ret || (g.ret != CH && g.ret != SH && f.ret != CH && f.ret != SH)))
            return ownCall(sc, g);
    }
    Ex e = rng.chance(75) ? ownExpr(sc) : gen(sc, (int)rng.range(1, 3), {});
    if (!smallPure.empty() && rng.chance(25)) {
        const Func& g = functions[smallPure[rng.below((int)smallPure.size())]];
        Ex c = ownCall(sc, g), res;
        static const char* ops[] = {"+", "-", "&", "|", "^", "*"};
        e = binop(c, ops[rng.below(6)], e, true, res) ? res : c;
    }
    return fitDom(e, f.rdom);
}

static std::vector<std::string> written;  // by the function being made

static void writeSome(Scope& sc, int ind, int count) {
    for (int i = 0; i < count; i++) {
        Lv lv;
        if (!genLv(sc, {}, true, lv)) continue;
        Ex v = !own.empty() && rng.chance(40) ? own[rng.below((int)own.size())] : ownExpr(sc);  // often a plain copy
        line(ind, lv.s + " = " + fitDom(v, lv.dom).s + ";");
        if (lv.s == lv.base && lv.s[0] == 'g') written.push_back(lv.s);
    }
}

// A setter's global: its first parameter has the global's type and
// domain, the body writes the global and then copies the parameter (into
// it or another), so a caller passing the global itself sees the old value.
static const Scalar* setterOf;

static void setterBody(Scope& sc) {
    const Scalar& g = *setterOf;
    line(1, g.name + " = " + std::to_string(g.dom.hi / 3) + ";");
    std::vector<const Scalar*> to;
    for (auto& x : sc.sc)
        if (x.name[0] == 'g' && !x.counter && inside(g.dom, x.dom)) to.push_back(&x);
    const Scalar* t = rng.chance(50) ? &g : to[rng.below((int)to.size())];
    line(1, t->name + " = a0;");
    written.push_back(g.name);
}

static void smallFunc(Func& f, Scope& glob) {
    std::vector<std::string> names = paramNames(f);
    Scope sc = paramScope(f, f.kind >= 2 ? &glob : nullptr, names);
    own.clear();
    written.clear();
    calleeCost = 0;
    for (size_t i = 0; i < f.pt.size(); i++) own.push_back(Ex{names[i], f.pd[i], f.pt[i], false, 0});
    funcHead(f, names, f.kind == 3 || (f.ret == IN && rng.chance(50)));
    bool stat = f.kind == 2 && rng.chance(50);
    if (stat) {
        Ty t = randTy();
        line(1, std::string("static ") + tyName(t) + " s0;");
        out += "\n";
        Iv d = randomDomain(t);
        sc.sc.push_back({"s0", t, d, false, false, {0, 0}});
        line(1, "s0 = " + fitDom(ownExpr(sc), d).s + ";");
        own.push_back(Ex{"s0", d, t, false, 0});
        if (rng.chance(50)) line(1, "s0 = " + fitDom(ownExpr(sc), d).s + ";");
    }
    for (int i = (int)rng.range(0, 2); i > 0; i--) {
        int k = rng.below(3);
        if (k == 0) {
            line(1, "if (" + ownExpr(sc).s + ")");
            line(2, f.kind == 3 ? "return;" : "return " + smallValue(sc, f).s + ";");
        } else if (k == 1 && !f.pt.empty()) {
            int p = rng.below((int)f.pt.size());
            line(1, names[p] + " = " + fitDom(ownExpr(sc), f.pd[p]).s + ";");
        } else if (f.kind == 3) {
            writeSome(sc, 1, 1);
        }
    }
    if (f.kind == 3 && setterOf) {
        setterBody(sc);
    } else if (f.kind == 3) {
        writeSome(sc, 1, (int)rng.range(1, 2));
        if (!smallVoid.empty() && rng.chance(30))
            line(1, ownCall(sc, functions[smallVoid[rng.below((int)smallVoid.size())]]).s + ";");
        if (rng.chance(20)) line(1, "return;");
    } else {
        line(1, "return " + smallValue(sc, f).s + ";");
    }
    out += "}\n\n";
    f.cost = 30 + sc.cost + calleeCost;
    f.writes = written;
}

static Func smallSig(int kind) {
    Func f{"", (Ty)rng.below(5), {0, 0}, {}, {}, kind == 1, 0};
    f.kind = kind;
    f.rdom = randomDomain(f.ret);
    if (kind == 3) f.ret = IN, f.rdom = {0, 0};
    for (int i = (int)rng.range(kind == 1 ? 1 : 0, 4); i > 0; i--) {
        Ty t = randTy();
        f.pt.push_back(t);
        f.pd.push_back(randomDomain(t));
    }
    return f;
}

// Families of small functions; each family gets a pointer group.
static std::vector<std::vector<int>> groups;

void genCallFuncs(Scope& glob) {
    for (int fam = (int)rng.range(2, 4); fam > 0; fam--) {
        bool none = rng.chance(20);
        Func sig = smallSig(none ? 3 : 1);
        setterOf = nullptr;
        if (none && rng.chance(40)) {
            std::vector<const Scalar*> gs;
            for (auto& x : glob.sc)
                if (x.name[0] == 'g') gs.push_back(&x);
            setterOf = gs[rng.below((int)gs.size())];
            sig.pt.insert(sig.pt.begin(), setterOf->t);
            sig.pd.insert(sig.pd.begin(), setterOf->dom);
        }
        std::vector<int> g;
        for (int m = (int)rng.range(1, 3); m > 0; m--) {
            Func f = sig;
            f.name = "sm" + std::to_string(functions.size());
            if (!none && rng.chance(40)) f.kind = 2, f.pure = false;
            smallFunc(f, glob);
            if (f.kind == 1) smallPure.push_back((int)functions.size());
            if (f.kind == 3) smallVoid.push_back((int)functions.size());
            g.push_back((int)functions.size());
            functions.push_back(f);
        }
        groups.push_back(g);
    }
}

static void joinSig(Func& s, const Func& f) {
    s.rdom = {std::min(s.rdom.lo, f.rdom.lo), std::max(s.rdom.hi, f.rdom.hi)};
    s.cost = std::max(s.cost, f.cost);
    s.kind = std::max(s.kind, f.kind);
    s.pure = s.pure && f.pure;
}

static CallPtr makePtr(const std::string& name, const std::vector<int>& g) {
    CallPtr p{name, {}, functions[g[0]]};
    for (int i : g) {
        p.targets.push_back(functions[i].name);
        joinSig(p.sig, functions[i]);
    }
    return p;
}

static std::string ptrDecl(const CallPtr& p) {
    return std::string(tyName(p.sig.ret)) + " (*" + p.name + ")()";
}

// Every self-recursive function is a group of its own.
void addRecGroup(int fn) { groups.push_back({fn}); }

void addCallPtrs(Scope& glob) {
    for (size_t i = 0; i < groups.size(); i++) {
        if (!rng.chance(40)) continue;
        CallPtr p = makePtr("gf" + std::to_string(glob.cps.size()), groups[i]);
        out += ptrDecl(p) + " = &" + p.targets[rng.below((int)p.targets.size())] + ";\n";
        glob.cps.push_back(p);
    }
    out += "\n";
}

void callLocals(Scope& sc, std::vector<std::string>& decl, std::vector<std::string>& init) {
    for (size_t i = 0; i < groups.size(); i++) {
        if (!rng.chance(35)) continue;
        CallPtr p = makePtr("fc" + std::to_string(i), groups[i]);
        decl.push_back("    " + ptrDecl(p) + ";");
        init.push_back("    " + p.name + " = &" + p.targets[rng.below((int)p.targets.size())] + ";");
        sc.cps.push_back(p);
    }
}

// A scalar for a side effect inside an argument: not a loop counter, not
// excluded; a local (or parameter) when it may leave its domain.
static Scalar* sideScalar(Scope& sc, const Names& ex, bool localOnly) {
    for (int i = 0; i < 8 && !sc.sc.empty(); i++) {
        Scalar& s = sc.sc[rng.below((int)sc.sc.size())];
        if (s.counter || ex.count(s.name)) continue;
        if (localOnly && s.name[0] != 'v' && s.name[0] != 'a') continue;
        return &s;
    }
    return nullptr;
}

struct Bump {
    Lv lv;
    Iv after;
};

// y++, --y, (y = e), (y &= e): the value of the argument; y is excluded
// from the rest of the statement.
static Ex sideArg(Scope& sc, Scalar& y, const Names& ex, std::vector<Bump>& bumps) {
    int k = rng.below(6);
    Lv ly{y.name, y.t, y.dom, y.name};
    bool local = y.name[0] == 'v' || y.name[0] == 'a';  // read by no callee
    if (k < 4 && local && (k < 2 || (y.t != CH && y.t != UN))) {
        static const char* forms[] = {"%s++", "++%s", "%s--", "--%s"};
        char buf[64];
        std::snprintf(buf, sizeof buf, forms[k], y.name.c_str());
        Iv v = y.dom;
        if (k == 1) v = {v.lo + 1, v.hi + 1};
        if (k == 3) v = {v.lo - 1, v.hi - 1};
        bumps.push_back({ly, {y.dom.lo - 1, y.dom.hi + 1}});
        return Ex{buf, v, y.t, false, 0};
    }
    Ex e = fitDom(gen(sc, 2, ex), y.dom);
    const char* op = k & 1 ? " &= " : " = ";
    return Ex{"(" + y.name + op + e.s + ")", y.dom, e.t == UN ? UN : y.t, false, 0};
}

static std::string callArgs(Scope& sc, const Func& f, Names& ex, std::vector<Bump>& bumps) {
    std::vector<Scalar*> side(f.pt.size(), nullptr);
    for (size_t i = 0; i < f.pt.size(); i++) {
        if (!rng.chance(25)) continue;
        side[i] = sideScalar(sc, ex, rng.chance(50));
        if (side[i]) ex.insert(side[i]->name);
    }
    std::string s = "(";
    for (size_t i = 0; i < f.pt.size(); i++) {
        Ex a = side[i] ? sideArg(sc, *side[i], ex, bumps) : gen(sc, 2, ex);
        if (!side[i] && rng.chance(f.writes.empty() ? 15 : 50)) {  // a variable as it is, at times one the callee writes
            Scalar* v = nullptr;
            for (int t = 0; t < 6 && !v; t++) {
                const std::string& w = f.writes.empty() ? "" : f.writes[rng.below((int)f.writes.size())];
                Scalar& c = sc.sc[rng.below((int)sc.sc.size())];
                for (auto& x : sc.sc)
                    if (!w.empty() && x.name == w && rng.chance(70)) v = &x;
                if (!v) v = &c;
                if (v->counter || ex.count(v->name) || !inside(v->dom, f.pd[i])) v = nullptr;
            }
            if (v) a = Ex{v->name, v->dom, v->t, false, 0};
        }
        s += (i ? ", " : "") + fitDom(a, f.pd[i]).s;
    }
    return s + ")";
}

static bool pickCallee(Scope& sc, Func& f, std::string& callee, CallPtr*& ptr) {
    std::vector<int> fs;
    for (int i = 0; i < sc.callable; i++)
        if (functions[i].kind) fs.push_back(i);
    ptr = nullptr;
    if (!sc.cps.empty() && (fs.empty() || rng.chance(30))) {
        ptr = &sc.cps[rng.below((int)sc.cps.size())];
        f = ptr->sig;
        callee = "(*" + ptr->name + ")";
        return true;
    }
    if (fs.empty()) return false;
    f = functions[fs[rng.below((int)fs.size())]];
    callee = f.name;
    return true;
}

// One call of a --calls function (or through a pointer) as a statement:
// its value dropped, assigned, combined with a side-effect-free
// expression, or mixed into the checksum.
bool callStmt(Scope& sc, int ind) {
    Func f;
    std::string callee;
    CallPtr* ptr;
    if (!pickCallee(sc, f, callee, ptr)) return false;
    if (ptr && ptr->targets.size() > 1 && rng.chance(20)) {
        line(ind, ptr->name + " = &" + ptr->targets[rng.below((int)ptr->targets.size())] + ";");
        return true;
    }
    if (!affordable(sc, f)) return false;
    Names ex;
    std::vector<Bump> bumps;
    Ex c{callee + callArgs(sc, f, ex, bumps), f.rdom, f.ret, false, 0};
    int k = f.kind == 3 ? 0 : rng.below(10);
    Lv x;
    if (k < 2) {
        line(ind, c.s + ";");
    } else if (k < 8 && genLv(sc, ex, true, x)) {
        Ex res = c;
        static const char* ops[] = {"+", "-", "&", "|", "^", "*", "<<", ">>", "<", "!="};
        if (k >= 5) {
            Ex e = gen(sc, 2, ex), r;
            std::string op = ops[rng.below(10)];
            bool ok = rng.chance(50) ? binop(c, op, e, false, r) : binop(e, op, c, true, r);
            if (ok) res = r;
        }
        line(ind, x.s + " = " + fitDom(res, x.dom).s + ";");
    } else {
        line(ind, "mix(" + c.s + ");");
    }
    for (auto& b : bumps) maskAfter(ind, b.lv, b.after);
    return true;
}
