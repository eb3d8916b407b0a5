// Statement shapes the free generator would not find safely by chance:
// walks of a pointer over an array, over a string, the building and the
// walk of a linked list.
#include "gen.h"

// Writes fixed loop shapes over arrays, strings and a linked list, with random details.
// genTemplate picks one of the three, and each checks for the variables it needs before its first
// line, so false means that nothing was written and the caller can choose another statement. The
// walks mostly add what they read to a variable from target, through sum, whose mask keeps it in
// its domain for any number of rounds.
static Scalar* counterFor(Scope& sc) {
    for (auto& s : sc.sc)
        if (s.counter && !s.active) return &s;
    return nullptr;
}

static Scalar* target(Scope& sc) {
    for (int i = 0; i < 8 && !sc.sc.empty(); i++) {
        Scalar& s = sc.sc[rng.below((int)sc.sc.size())];
        // The upper bound of 63 matches the smaller mask in sum, so the masked total fits the
        // chosen variable.
        if (!s.counter && (s.t == LO || s.t == IN) && s.dom.hi >= 63) return &s;
    }
    return nullptr;
}

static std::string sum(Scalar& v, const std::string& e) {
    // A domain up to 255 gets the mask 63, one up to 20000 gets 0x3fff.
    return v.name + " = (" + v.name + " + " + e + ") & " + num(v.dom.hi >= 0x3fff ? 0x3fff : 63) + ";";
}

static bool pointerWalk(Scope& sc, int ind) {
    if (sc.pt.empty()) return false;
    Ptr& p = sc.pt[rng.below((int)sc.pt.size())];
    Scalar* v = target(sc);
    if (!v) return false;
    std::string a = p.arr, n = std::to_string(p.n), q = p.name;
    // The loop changes both the pointer and the total, so the generated expression must not use
    // them.
    Names ex{q, v->name};
    int k = rng.below(4);
    if (k == 0) {
        line(ind, "for (" + q + " = " + a + "; " + q + " < " + a + " + " + n + "; " + q + "++)");
        line(ind, "{");
        Ex e = gen(sc, 2, ex), r;
        // The new element is fitted to p.dom, so the array keeps its domain. If binop refuses, the
        // loop only reads.
        if (binop(Ex{"*" + q, p.dom, p.t, false, 0}, "+", fitDom(e, p.dom), false, r))
            line(ind + 1, "*" + q + " = " + fitDom(r, p.dom).s + ";");
        line(ind + 1, sum(*v, "*" + q));
        line(ind, "}");
    } else if (k == 1) {
        line(ind, q + " = &" + a + "[0];");
        line(ind, "while (" + q + " < &" + a + "[" + n + "])");
        line(ind + 1, sc.proc ? "mix(*" + q + "++);" : sum(*v, "*" + q + "++"));
    } else if (k == 2) {
        line(ind, q + " = " + a + " + " + n + ";");
        line(ind, "while (" + q + " > " + a + ")");
        line(ind, "{");
        // The walk starts one past the last element, so the pointer steps down before it is read.
        // For n = 4 the differences are 3, 2, 1, 0.
        line(ind + 1, "--" + q + ";");
        line(ind + 1, sum(*v, "(" + q + " - " + a + ")"));
        line(ind + 1, sum(*v, "*" + q));
        line(ind, "}");
    } else {
        line(ind, q + " = " + a + ";");
        line(ind, "do");
        line(ind, "{");
        line(ind + 1, sum(*v, "*" + q));
        line(ind, "} while (++" + q + " != " + a + " + " + n + ");");
    }
    // The walks leave the pointer at one end of the array; this puts it back at p.off, the offset
    // recorded for it.
    line(ind, q + " = " + a + " + " + std::to_string(p.off) + ";");
    return true;
}

static bool stringWalk(Scope& sc, int ind) {
    Scalar* v = target(sc);
    if (!v) return false;
    static const char* words[] = {"hello, world", "pass68", "a", "", "Motorola 68000", "xyzzy"};
    std::string w = words[rng.below(6)];
    line(ind, "sp = \"" + w + "\";");
    line(ind, "cp = sp;");
    int k = rng.below(3);
    if (k == 0) {
        line(ind, "while (*cp)");
        line(ind + 1, sc.proc ? "mix(*cp++);" : sum(*v, "*cp++"));
    } else if (k == 1) {
        line(ind, "while (*cp)");
        line(ind + 1, "cp++;");
        // At the terminating zero the difference is exactly the length, 12 for "hello, world", so
        // the interval is a single value.
        line(ind, v->name + " = " + fitDom(Ex{"(cp - sp)", {(i64)w.size(), (i64)w.size()}, IN, false, 0}, v->dom).s + ";");
    } else if (!w.empty()) {
        Scalar* c = counterFor(sc);
        // True although no loop follows, because the assignments to sp and cp are already written.
        // An empty word also ends with just these two.
        if (!c) return true;
        line(ind, "for (" + c->name + " = 0; " + c->name + " < " + std::to_string(w.size()) + "; " + c->name + "++)");
        line(ind + 1, sum(*v, "(sp[" + c->name + "] & 63)"));
    }
    return true;
}

static bool listWalk(Scope& sc, int ind) {
    Scalar* c = counterFor(sc);
    Scalar* v = target(sc);
    if (!c || !v || !sc.proc) return false;
    std::string i = c->name;
    int n = (int)rng.range(1, 8);
    line(ind, "ghead = 0;");
    line(ind, "for (" + i + " = 0; " + i + " < " + std::to_string(n) + "; " + i + "++)");
    line(ind, "{");
    c->active = true;
    // The expression for val may use the counter, within 0..n - 1.
    c->cur = {0, n - 1};
    line(ind + 1, "gn[" + i + "].val = " + fitDom(gen(sc, 2, {}), {0, 0xffff}).s + ";");
    line(ind + 1, "gn[" + i + "].tag = " + i + ";");
    // Each node goes in front of the list, so a walk meets the tags from n - 1 down to 0. The
    // first node takes the 0 set before the loop, which ends the list.
    line(ind + 1, "gn[" + i + "].next = ghead;");
    line(ind + 1, "ghead = &gn[" + i + "];");
    line(ind, "}");
    c->active = false;
    if (rng.chance(50)) {
        line(ind, "np = ghead;");
        line(ind, "while (np)");
        line(ind, "{");
        line(ind + 1, sum(*v, "np->val"));
        line(ind + 1, "np->w = (np->tag + " + std::to_string(rng.range(0, 100)) + ") & 255;");
        line(ind + 1, "np = np->next;");
        line(ind, "}");
    } else {
        line(ind, "for (np = ghead; np != 0; np = np->next)");
        line(ind + 1, "mix(np->val + np->w);");
    }
    return true;
}

bool genTemplate(Scope& sc, int ind) {
    int k = rng.below(3);
    if (k == 0) return pointerWalk(sc, ind);
    if (k == 1) return stringWalk(sc, ind);
    return listWalk(sc, ind);
}
