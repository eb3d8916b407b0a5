// Expressions of the random programs: leaves, operators with interval
// checks, calls. An operator is only built when its operands and result
// stay inside the narrowest operand type (pass68 computes char and short
// operations in their own width), products and quotients inside 16 bits,
// unsigned values below 2^31, shift counts small.
#include "gen.h"

#include <algorithm>
#include <cstdio>

// Only leaves of 32-bit types (the index expressions under "wordindex").
static bool wideOnly;


// The order follows the numeric values of Ty, so a new type needs its name at the matching
// position. randTy and the cast case in gen make types straight from the numbers 0 to 4.
const char* tyName(Ty t) {
    static const char* names[] = {"char", "short", "int", "long", "unsigned"};
    return names[t];
}

// The ranges are tighter than the C types: char starts at 0, unsigned stops at 2^31 - 1, int and
// long stop at 2^30 on either side. Interval arithmetic on such bounds stays far from overflowing
// the host's i64.
Iv tyRange(Ty t) {
    switch (t) {
    case CH: return {0, 127};
    case SH: return {-32768, 32767};
    case UN: return {0, 2147483647LL};
    default: return {-(1LL << 30), 1LL << 30};
    }
}

// Int, long and unsigned share rank 2: the rank tells widths apart but not signs, so callers test
// for UN separately.
static int rank(Ty t) { return t == CH ? 0 : t == SH ? 1 : 2; }

// The width pass68 gives a constant by its value: a char when it fits
// one, a short when it fits one. Other values keep their type.
static Ty constantWidth(const Ex& x) {
    if (!x.cst || x.t == UN) return x.t;
    if (x.cv >= -128 && x.cv <= 127) return CH;
    if (x.cv >= -32768 && x.cv <= 32767) return rank(x.t) < rank(SH) ? x.t : SH;
    return x.t;
}

// Gives the type whose range limits an operation. Width decides first and unsigned wins a tie, so
// SH with UN gives SH, but IN with UN gives UN.
Ty narrowTy(Ty a, Ty b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b) ? a : b;
    return a == UN || b == UN ? UN : a;
}

// Unsigned wins before widths are compared, so CH with UN gives UN. binop depends on this to
// notice that an operation has an unsigned side.
Ty wideTy(Ty a, Ty b) {
    if (a == UN || b == UN) return UN;
    if (rank(a) != rank(b)) return rank(a) > rank(b) ? a : b;
    return a == LO || b == LO ? LO : a;
}

bool inside(Iv a, Iv b) { return a.lo >= b.lo && a.hi <= b.hi; }

// The chance is drawn only for values above 255, so a negative number is printed in decimal. An
// extra draw here would change everything the seed generates afterwards.
std::string num(i64 v) {
    char buf[32];
    if (v > 255 && rng.chance(30))
        std::snprintf(buf, sizeof buf, "0x%llx", v);
    else
        std::snprintf(buf, sizeof buf, "%lld", v);
    return buf;
}

// The upper bound is always one less than a power of two (k = 5 gives -32..31 or 0..31), so
// masking with it brings any value inside. The domain also always holds 0, which fitDom and
// initValue count on.
Iv randomDomain(Ty t) {
    if (t == CH) return {0, 63};
    int k = t == SH ? (int)rng.range(4, 13) : (int)rng.range(4, 24);
    if (t != UN && rng.chance(50)) return {-(1LL << k), (1LL << k) - 1};
    return {0, (1LL << k) - 1};
}

// The result is never negative: 0..100 masked with 63 gives 0..63, while 0..20 keeps its top of
// 20. If the operand can be negative the result can reach the whole mask, so a mask above the
// type's top is cut down first. A constant stays one and its value is masked too.
static Ex mask(Ex e, i64 m) {
    Iv r = tyRange(e.t);
    if (e.v.lo < 0 && m > r.hi) m = pow2above(r.hi) / 2 - 1;
    Ex x{"(" + e.s + " & " + num(m) + ")", {0, e.v.lo >= 0 ? std::min(e.v.hi, m) : m}, e.t, e.cst, e.cv & m};
    return x;
}

// An expression already small enough keeps its text. Otherwise the mask also removes the sign, so
// the result is 0 or more, not merely closer to zero.
Ex fitAbs(Ex e, i64 m) {
    if (maxAbs(e.v) <= m) return e;
    return mask(e, pow2above(m + 1) / 2 - 1);
}

// Only the top of d shapes the mask and the masked value starts at 0, so d must contain 0.
// Arguments, return values and the arms of a conditional are brought into range through here.
Ex fitDom(Ex e, Iv d) {
    if (inside(e.v, d)) return e;
    return mask(e, pow2above(d.hi + 1) / 2 - 1);
}

static Ex nonNeg(Ex e) { return e.v.lo >= 0 ? e : mask(e, pow2above(tyRange(e.t).hi) / 2 - 1); }

static bool isPow2(i64 v) { return v > 0 && (v & (v - 1)) == 0; }

// Folds two constants in 64 bits. Zero divisors give 0 only to protect the generator itself,
// because arith has already replaced a divisor that can be 0. Any operator not listed is taken as
// ||.
static i64 evalOp(i64 a, const std::string& op, i64 b) {
    if (op == "+") return a + b;
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    if (op == "/") return b ? a / b : 0;
    if (op == "%") return b ? a % b : 0;
    if (op == "&") return a & b;
    if (op == "|") return a | b;
    if (op == "^") return a ^ b;
    if (op == "<<") return a << b;
    if (op == ">>") return a >> b;
    if (op == "<") return a < b;
    if (op == ">") return a > b;
    if (op == "<=") return a <= b;
    if (op == ">=") return a >= b;
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "&&") return a && b;
    return a || b;
}

// The shift count: a small non-negative value no larger than most.
static bool fixCount(Ex& r, i64 most) {
    if (most < 0 || r.t == UN) return false;
    if (r.v.lo >= 0 && r.v.hi <= most) return true;
    // A constant count that is too large makes the operation fail instead of being masked.
    if (r.cst) return false;
    // The mask is one less than a power of two, so a limit of 5 leaves the counts 0 to 3.
    r = mask(r, pow2above(most + 1) / 2 - 1);
    return true;
}

// Returns the interval of the result and may rewrite l and r in place to keep it small, so binop
// must build its text from them afterwards. When fixLeft is false the left side has to stay as
// written, and cases that need it changed set ok to false; the interval returned then means
// nothing.
static Iv arith(const std::string& op, Ex& l, Ex& r, Iv R, bool fixLeft, bool& ok) {
    Iv a = l.v, b = r.v;
    if (op == "+") return {a.lo + b.lo, a.hi + b.hi};
    if (op == "-") return {a.lo - b.hi, a.hi - b.lo};
    if (op == "*") {
        if (maxAbs(l.v) > 32767) {
            if (!fixLeft) return ok = false, a;
            l = fitAbs(l, 32767);
        }
        // The right factor gets whatever room the left one leaves. With R.hi = 32767 and a left
        // side up to 100 the limit is 327, which masks to 255, and 100 * 255 = 25500 fits. The max
        // with 1 avoids dividing by zero when the left side is just 0.
        r = fitAbs(r, std::min<i64>(32767, R.hi / std::max<i64>(1, maxAbs(l.v))));
        if ((r.cst && r.cv == 0) || (l.cst && l.cv == 0)) return ok = false, a;  // folded away with its operand
        a = l.v, b = r.v;
        // With signs in play either end can give the extreme, so all four corners are tried: -3..5
        // times -2..4 gives 6, -12, -10 and 20, hence -12..20.
        i64 c[4] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
        return {*std::min_element(c, c + 4), *std::max_element(c, c + 4)};
    }
    if (op == "/" || op == "%") {
        if (l.truth && avoid("truthdiv")) return ok = false, a;
        if (maxAbs(l.v) > 32767) {
            if (!fixLeft) return ok = false, a;
            l = fitAbs(l, 32767);
        }
        r = fitAbs(r, 32767);
        // A divisor whose range touches 0 becomes ((r & 15) + 1), which is 1 to 16. A constant 0
        // therefore turns into 1. The literals are int, so the type is widened to match.
        if (r.v.lo <= 0 && r.v.hi >= 0)
            r = Ex{"((" + r.s + " & 15) + 1)", {1, 16}, wideTy(r.t, IN), r.cst, (r.cv & 15) + 1};
        // C division truncates toward zero, so -7 / 2 is -3, while shifting -7 right by one gives
        // -4. The two agree only for dividends of 0 or more, so the sign is masked off when the
        // divisor is a constant power of two.
        if (r.cst && isPow2(absOf(r.cv)) && l.v.lo < 0) {
            if (!fixLeft) return ok = false, a;
            l = fitAbs(nonNeg(l), 32767);
        }
        a = l.v, b = r.v;
        // The divisor's range no longer contains 0, so it lies wholly on one side and its smallest
        // magnitude is at the end nearer zero.
        i64 minb = b.lo > 0 ? b.lo : -b.hi, maxb = maxAbs(b);
        if (op == "/") {
            if (a.lo >= 0 && b.lo > 0) return {a.lo / b.hi, a.hi / b.lo};
            i64 m = maxAbs(a) / minb;
            return {-m, m};
        }
        // A remainder is smaller than the divisor and takes the dividend's sign: -100..50 % 3..7
        // gives -6..6. A dividend that is never negative also caps the result at its own top.
        i64 m = maxb - 1;
        if (a.lo >= 0) return {0, std::min(a.hi, m)};
        return {std::max(a.lo, -m), std::max<i64>(0, std::min(a.hi, m))};
    }
    if (op == "&") {
        if (a.lo >= 0 && b.lo >= 0) return {0, std::min(a.hi, b.hi)};
        // One side without a sign bit is enough to bound an AND: the result cannot exceed that
        // side, whatever the other holds.
        if (a.lo >= 0) return {0, a.hi};
        if (b.lo >= 0) return {0, b.hi};
    }
    if (op == "&" || op == "|" || op == "^") {
        // No bit above the highest one of either side can appear, so 0..20 with 0..9 gives 0..31.
        // With a sign on either side the next line widens this to both directions.
        if (a.lo >= 0 && b.lo >= 0) return {0, pow2above(std::max(a.hi, b.hi)) - 1};
        i64 B = pow2above(std::max(maxAbs(a), maxAbs(b)));
        return {-B, B - 1};
    }
    if (op == "<<") {
        if (l.v.lo < 0) {
            if (!fixLeft) return ok = false, a;
            l = nonNeg(l);
        }
        i64 most = l.t == CH ? 7 : l.t == SH ? 15 : 30;
        // Finds the largest count that keeps the top of the left side within R: for 100 and a
        // limit of 32767 it is 8, since 100 << 8 is 25600 and 100 << 9 is 51200.
        if (l.v.hi > 0) {
            i64 c = 0;
            while (c < most && (l.v.hi << (c + 1)) <= R.hi) c++;
            most = c;
        }
        if (!fixCount(r, most)) return ok = false, a;
        return {l.v.lo << r.v.lo, l.v.hi << r.v.hi};
    }
    if (op == ">>") {
        if (!fixCount(r, l.t == CH ? 7 : l.t == SH ? 15 : 30)) return ok = false, a;
        a = l.v, b = r.v;
        // A negative bound is lowest after the smallest shift and a positive bound is highest
        // after it: -100..50 >> 1..3 gives -50..25.
        return {a.lo < 0 ? a.lo >> b.lo : a.lo >> b.hi, a.hi >= 0 ? a.hi >> b.lo : a.hi >> b.hi};
    }
    return {0, 1};  // comparisons and logic
}

// Operands come by value because they are retyped and masked on the way. res is written only on
// success, so after false the caller must draw again or use something else.
bool binop(Ex l, const std::string& op, Ex r, bool fixLeft, Ex& res) {
    bool logic = op == "&&" || op == "||";
    bool cmp = op == "<" || op == ">" || op == "<=" || op == ">=" || op == "==" || op == "!=";
    // pass68 computes an operation in the width of its operands, and a
    // constant takes the width of the other side: (s | -9434) * 5 with s
    // a short is a word, compared as a word.
    // (sizeof is unsigned for GCC: it stays so.)
    if (l.cst && !r.cst && l.t != UN) l.t = r.t;
    // A constant shift count keeps its own type, as it does not take part in the width of the
    // shifted value.
    if (r.cst && !l.cst && r.t != UN && op != "<<" && op != ">>") r.t = l.t;
    Ty n = narrowTy(l.t, r.t), w = wideTy(l.t, r.t);
    Iv R = tyRange(n);
    // Unsigned operations need both sides and the result at 0 or above. Raising R.lo also rejects
    // differences that could wrap: 0..10 minus 0..3 would reach -3.
    if (w == UN && !logic) {
        R.lo = 0;
        if (l.v.lo < 0) {
            if (!fixLeft) return false;
            l = nonNeg(l);
        }
        r = nonNeg(r);
    }
    bool ok = true;
    Iv v = arith(op, l, r, R, fixLeft, ok);
    if (!ok) return false;
    if (!logic && !cmp && !inside(v, R)) return false;
    // A shift has the type of its left side alone. Comparisons and logic give 0 or 1, as int
    // unless one side is unsigned.
    Ty t = logic || cmp ? (w == UN ? UN : IN) : (op == "<<" || op == ">>") ? l.t : w;
    res = Ex{"(" + l.s + " " + op + " " + r.s + ")", v, t, l.cst && r.cst, 0, logic || cmp};
    // Folded from the operands as arith left them, so the value matches the text. The interval may
    // still be wider than this single value.
    if (res.cst) res.cv = evalOp(l.cv, op, r.cv);
    return true;
}

Ex leafConst() {
    int k = rng.below(10);
    i64 v;
    if (k < 4) v = rng.range(0, 15);
    else if (k < 6) v = rng.range(16, 255);
    else if (k < 8) v = rng.range(256, 32767);
    else if (k < 9) {
        if (rng.chance(30)) {  // the sizes of the plain types agree with GCC's (and the host's)
            static const char* types[] = {"char", "short", "int", "unsigned"};
            static const int sizes[] = {1, 2, 4, 4};
            int t = rng.below(4);
            return Ex{std::string("sizeof(") + types[t] + ")", {sizes[t], sizes[t]}, UN, true, sizes[t]};
        }
        v = rng.range(32768, 1 << 22);
    } else {
        // The span from 'A' to 'z' includes the backslash, which would need an escape inside the
        // quotes, so it is replaced.
        char c = (char)rng.range('A', 'z');
        if (c == '\\' || c == '\'') c = 'q';
        return Ex{std::string("'") + c + "'", {c, c}, CH, true, c};
    }
    // Written without parentheses; binop puts spaces around operators, so a subtraction reads "x -
    // -5" and never forms "--".
    if (v < 32768 && rng.chance(15)) return Ex{"-" + num(v), {-v, -v}, IN, true, -v};
    return Ex{num(v), {v, v}, IN, true, v};
}

// Gives the text of an index within 0..n-1: a constant, a running loop counter whose current range
// fits, or any expression, masked if its interval does not already fit.
std::string genIndex(Scope& sc, int n, const Names& excl) {
    int k = rng.below(10);
    if (k < 3) return std::to_string(rng.below(n));
    if (k < 7) {
        std::vector<Scalar*> ok;
        for (auto& s : sc.sc)
            if (s.counter && s.active && s.cur.lo >= 0 && s.cur.hi < n && !excl.count(s.name)) ok.push_back(&s);
        if (!ok.empty()) return ok[rng.below((int)ok.size())]->name;
    }
    // The depth is static because the recursion runs through gen, leaf and genLv before it comes
    // back here. At three levels a plain constant ends it.
    static int nesting;  // a[b[c[...]]]: indexes inside indexes, a few deep
    if (nesting >= 3) return std::to_string(rng.below(n));
    // The flag is saved and restored rather than cleared, since an inner index must not switch it
    // off for the outer one still being built.
    bool saved = wideOnly;
    wideOnly = wideOnly || avoid("wordindex");
    nesting++;
    Ex e = gen(sc, 1, excl);
    nesting--;
    wideOnly = saved;
    if (e.v.lo >= 0 && e.v.hi < n) return e.s;
    return mask(e, n - 1).s;
}

// The index of a written element reads nothing of the object written: a
// mask statement after the write (maskAfter) evaluates the path again and
// must find the same element.
static Names withBase(const Names& excl, bool forWrite, const std::string& base) {
    Names e = excl;
    if (forWrite) e.insert(base);
    return e;
}

// A path to a scalar member of a structure object; base is the object.
static bool memberPath(Scope& sc, const Names& excl, bool forWrite, Lv& lv) {
    if (sc.so.empty()) return false;
    StructObj& o = sc.so[rng.below((int)sc.so.size())];
    if (excl.count(o.name)) return false;
    Names ix = withBase(excl, forWrite, o.name);
    for (auto& q : sc.so)  // the lq pointers alias objects of their type
        if (forWrite && q.def == o.def) ix.insert(q.name);
    std::string p = o.name;
    if (o.n) p += "[" + genIndex(sc, o.n, ix) + "]";
    int d = o.def;
    bool arrow = o.ptr;
    // Only the first step from a pointer needs an arrow. Once dereferenced in parentheses, and for
    // all later members, the path goes on with dots.
    if (o.ptr && !o.n && rng.chance(20)) p = "(*" + p + ")", arrow = false;
    for (;;) {
        StructDef& sd = structs[d];
        int mi = rng.below((int)sd.m.size());
        // A union is written only through its first member, so that member's domain stays true.
        // Reading another member sees the same bytes, so all that is known is its type's range, as
        // set below.
        if (sd.isUnion && forWrite) mi = 0;
        Member& m = sd.m[mi];
        p += (arrow ? "->" : ".") + m.name;
        arrow = false;
        // Descends until a member is a scalar or an array of scalars. This ends because genStructs
        // nests only structures defined earlier.
        if (m.sub >= 0) {
            d = m.sub;
            continue;
        }
        if (m.n) p += "[" + genIndex(sc, m.n, ix) + "]";
        lv = Lv{p, m.t, m.dom, o.name};
        if (sd.isUnion && mi != 0) lv.dom = tyRange(m.t);
        return true;
    }
}

// Tries up to eight times to find an object that excl allows, and returns false if none turns up,
// so the caller needs a fallback.
bool genLv(Scope& sc, const Names& excl, bool forWrite, Lv& lv) {
    for (int tries = 0; tries < 8; tries++) {
        int k = rng.below(10);
        if (k < 4 && !sc.sc.empty()) {
            Scalar& s = sc.sc[rng.below((int)sc.sc.size())];
            // A loop counter is never offered for writing, which could break its loop, and is read
            // only while its loop runs, when its current range is known.
            if (excl.count(s.name) || (s.counter && (forWrite || !s.active))) continue;
            lv = Lv{s.name, s.t, s.counter ? s.cur : s.dom, s.name};
            return true;
        }
        if (k < 6 && !sc.ar.empty()) {
            Array& a = sc.ar[rng.below((int)sc.ar.size())];
            if (excl.count(a.name)) continue;
            Names ix = withBase(excl, forWrite, a.name);
            std::string p = a.name + "[" + genIndex(sc, a.n1, ix) + "]";
            if (a.n2) p += "[" + genIndex(sc, a.n2, ix) + "]";
            lv = Lv{p, a.t, a.dom, a.name};
            return true;
        }
        if (k < 8) {
            if (memberPath(sc, excl, forWrite, lv)) return true;
            continue;
        }
        if (!sc.pt.empty()) {
            Ptr& p = sc.pt[rng.below((int)sc.pt.size())];
            if (excl.count(p.arr) || excl.count(p.name)) continue;
            // Elements left from the pointer to the end of the array: with 8 elements and offset 4
            // the index may be 0 to 3.
            int room = p.n - p.off;
            int f = rng.below(3);
            Names ix = withBase(excl, forWrite, p.arr);
            std::string s;
            if (f == 0) s = "*" + p.name;
            else if (f == 1) s = p.name + "[" + genIndex(sc, room, ix) + "]";
            else s = "*(" + p.name + " + " + genIndex(sc, room, ix) + ")";
            if (room & (room - 1)) s = "*" + p.name;  // the index mask needs a power of two
            // The base recorded is the array, not the pointer, because that is the object an
            // access touches.
            lv = Lv{s, p.t, p.dom, p.arr};
            return true;
        }
    }
    return false;
}

Ex lvEx(const Lv& lv) { return Ex{lv.s, lv.dom, lv.t, false, 0}; }

// Keeps the run time bounded. A call costs its function's cost times the loop count around it: 100
// rounds of cost 3000 make 300000 and are refused. Success charges the scope at once, even if the
// expression is later dropped, so ask only just before building the call.
bool affordable(Scope& sc, const Func& f) {
    i64 m = sc.mult < 1 ? 1 : sc.mult;
    if (m * f.cost > 200000 || sc.cost + m * f.cost > 2000000) return false;
    sc.cost += m * f.cost;
    return true;
}

Ex genCall(Scope& sc, int depth, const Names& excl, const Func& f) {
    std::string s = f.name + "(";
    for (size_t i = 0; i < f.pt.size(); i++) {
        // Masking each argument into the parameter's domain is what lets the callee's body be
        // generated from that domain alone.
        Ex a = fitDom(gen(sc, depth - 1, excl), f.pd[i]);
        s += (i ? ", " : "") + a.s;
    }
    return Ex{s + ")", f.rdom, f.ret, false, 0};
}

static Ex narrowLeaf(Scope& sc, int depth, const Names& excl);

// Retries until the type is allowed. After six narrow draws the constant 1 ends the search, so
// index generation cannot loop forever.
static Ex leaf(Scope& sc, int depth, const Names& excl) {
    for (int tries = 0; tries < 6; tries++) {
        Ex e = narrowLeaf(sc, depth, excl);
        if (!wideOnly || (e.t != CH && e.t != SH)) return e;
    }
    return Ex{"1", {1, 1}, IN, true, 1};
}

// A branch that finds nothing usable falls through to the next, down to a constant, so a leaf
// always results.
static Ex narrowLeaf(Scope& sc, int depth, const Names& excl) {
    int k = rng.below(20);
    if (k < 3) return leafConst();
    if (k < 14) {
        Lv lv;
        if (genLv(sc, excl, false, lv)) return lvEx(lv);
        return leafConst();
    }
    if (k < 16 && sc.pt.size() >= 1) {  // pointer difference or comparison
        Ptr& p = sc.pt[rng.below((int)sc.pt.size())];
        if (excl.count(p.name)) return leafConst();
        for (auto& q : sc.pt)
            if (&q != &p && q.arr == p.arr && !excl.count(q.name) && rng.chance(50)) {
                // The offsets are fixed when the pointers are declared, so the difference is known
                // exactly: 4 and 2 give 2. It is still not marked constant, because it is computed
                // at run time from variables.
                if (rng.chance(50)) return Ex{"(" + p.name + " - " + q.name + ")", {p.off - q.off, p.off - q.off}, IN, false, 0};
                if (avoid("ptrcmp")) return leafConst();
                static const char* cmps[] = {"<", ">", "<=", ">=", "==", "!="};
                return Ex{"(" + p.name + " " + cmps[rng.below(6)] + " " + q.name + ")", {0, 1}, IN, false, 0};
            }
        if (avoid("ptrdiff")) return leafConst();
        return Ex{"(" + p.name + " - " + p.arr + ")", {p.off, p.off}, IN, false, 0};
    }
    // callable limits the choice to functions generated before the current one, so these calls
    // cannot form a cycle.
    if (depth > 0 && sc.callable > 0 && k < 19) {
        const Func& f = functions[rng.below(sc.callable)];
        if (f.pure && !avoid("nestedcall") && affordable(sc, f)) return genCall(sc, depth, excl, f);
    }
    // Functions in the group share one signature, so the first stands for whichever one the
    // pointer holds. The call is built under its name, and then the name is replaced by the
    // dereferenced pointer.
    if (depth > 0 && !sc.fps.empty() && !fpGroup.empty() && !avoid("nestedcall")) {
        const Func* g = nullptr;
        for (auto& f : functions)
            if (f.name == fpGroup[0]) g = &f;
        if (g && affordable(sc, *g)) {
            std::string fp = sc.fps[rng.below((int)sc.fps.size())];
            if (!excl.count(fp)) {
                Ex c = genCall(sc, depth, excl, *g);
                c.s = "(*" + fp + ")" + c.s.substr(g->name.size());
                return c;
            }
        }
    }
    if (callsOpt && depth > 0 && !sc.cps.empty() && !avoid("nestedcall") && rng.chance(50)) {
        const CallPtr& p = sc.cps[rng.below((int)sc.cps.size())];
        if (p.sig.pure && affordable(sc, p.sig)) {
            Ex c = genCall(sc, depth, excl, p.sig);
            c.s = "(*" + p.name + ")" + c.s.substr(p.sig.name.size());
            return c;
        }
    }
    return leafConst();
}

// Repeated entries are weights: of 22, "+" has three, "-" and "&" two.
static const char* binops[] = {"+", "-", "*", "/", "%", "&", "|", "^", "<<", ">>",
                               "<", ">", "<=", ">=", "==", "!=", "&&", "||", "+", "-", "&", "+"};

Ex gen(Scope& sc, int depth, const Names& excl) {
    if (depth <= 0 || rng.chance(20)) return leaf(sc, depth, excl);
    int k = rng.below(100);
    if (k < 62) {
        for (int tries = 0; tries < 4; tries++) {
            // Separate declarators are initialized in order, so the left side's draws come before
            // the right's. As arguments of one call their order would be up to the compiler, and a
            // seed could give different text.
            Ex l = gen(sc, depth - 1, excl), r = gen(sc, depth - 1, excl), res;
            if (binop(l, binops[rng.below(sizeof binops / sizeof *binops)], r, true, res)) return res;
        }
        return leaf(sc, depth, excl);
    }
    Ex e = gen(sc, depth - 1, excl);
    if (k < 70) {
        int u = rng.below(3);
        if (u == 2) return Ex{"(!" + e.s + ")", {0, 1}, e.t == UN ? UN : IN, e.cst, !e.cv, true};
        if (e.t == CH || e.t == UN) return e;
        Iv r = tyRange(e.t);
        // The lowest value is excluded because its negation may not fit: -(-32768) is 32768, too
        // big for a short. The space after the minus keeps a negative constant from forming "--".
        if (u == 0 && e.v.lo > r.lo) return Ex{"(- " + e.s + ")", {-e.v.hi, -e.v.lo}, e.t, e.cst, -e.cv};
        // ~x equals -x - 1, so the ends swap: -20..5 becomes -6..19.
        if (u == 1 && e.v.lo > r.lo && e.v.hi < r.hi)
            return Ex{"(~" + e.s + ")", {-e.v.hi - 1, -e.v.lo - 1}, e.t, e.cst, ~e.cv};
        return e;
    }
    if (k < 80) {
        Ex a = gen(sc, depth - 1, excl), b = gen(sc, depth - 1, excl);
        if (avoid("narrowternary") && (rank(a.t) < 2 || rank(b.t) < 2 || a.cst || b.cst)) return e;
        // pass68 gives a conditional the width that holds both arms, and a
        // constant arm the width its value needs (both constant: an int).
        Ty at = a.t, bt = b.t;
        if (!(a.cst && b.cst)) at = constantWidth(a), bt = constantWidth(b);
        Ty n = narrowTy(at, bt), w = wideTy(at, bt);
        Iv R = tyRange(n);
        if (w == UN) R.lo = 0;
        // Both arms are masked to the narrower arm's range, so the value is the same in whichever
        // arm's width it is held.
        a = fitDom(a, R), b = fitDom(b, R);
        // A constant arm masked to fit is a smaller constant now.
        if (!(a.cst && b.cst)) w = wideTy(constantWidth(a), constantWidth(b));
        Iv v{std::min(a.v.lo, b.v.lo), std::max(a.v.hi, b.v.hi)};
        return Ex{"(" + e.s + " ? " + a.s + " : " + b.s + ")", v, w, false, 0, true};
    }
    if (k < 83) {
        Ex b = gen(sc, depth - 1, excl);
        // A comma's value is its right operand's, in the width that needs.
        return Ex{"(" + e.s + ", " + b.s + ")", b.v, constantWidth(b), false, 0};
    }
    if (k < 90) {
        Ty t = (Ty)rng.below(5);
        // Only a cast that leaves the value unchanged is built; otherwise the operand is returned
        // without one.
        if (!inside(e.v, tyRange(t)) || (wideOnly && (t == CH || t == SH))) return e;
        // A cast converts nothing: the value keeps the width it had.
        Ty kept = rank(t) < rank(e.t) ? t : e.t;
        if (t == UN || e.t == UN) kept = UN;
        return Ex{"((" + std::string(tyName(t)) + ")" + e.s + ")", e.v, kept, e.cst, e.cv};
    }
    if (sc.callable > 0) {
        const Func& f = functions[rng.below(sc.callable)];
        if (f.pure && !avoid("nestedcall") && affordable(sc, f)) return genCall(sc, depth, excl, f);
    }
    return e;
}
