// Statements of the random programs, one per line with braces on lines of
// their own, so that deleting lines is a useful reduction step.
#include "gen.h"

// Writes random statements as text to out, with genBlock calling genStmt and nested bodies going
// back to genBlock with depth - 1. genStmt draws a number and passes the work to one helper, which
// builds expressions with gen and fits them to the domain of the variable that receives them. The
// helpers share the scope sc: counters in use, loop and switch depth, label numbers and the cost
// multiplier. A helper that finds no usable variable writes nothing, so a block can hold fewer
// statements than its count.
void line(int ind, const std::string& s) {
    out += std::string(ind * 4, ' ') + s + "\n";
}

static Iv cover(Iv d) {  // the mask that brings any value back into d
    // m ends as the largest power of two with m - 1 <= d.hi: for d.hi = 300 it stops at 256,
    // because 511 is too large, and the mask is 255. With d.hi = 0 the mask is 0. The masked value
    // starts at 0, so d.lo must not be above 0.
    i64 m = 1;
    while (m * 2 - 1 <= d.hi) m *= 2;
    return {0, m - 1};
}

// Belongs after the line that changes lv, with v the interval the new value can have. Nothing is
// written when v already fits the domain, so later expressions can go on relying on lv.dom.
void maskAfter(int ind, const Lv& lv, Iv v) {
    if (!inside(v, lv.dom)) line(ind, lv.s + " &= " + num(cover(lv.dom).hi) + ";");
}

static Scalar* freeCounter(Scope& sc) {
    for (auto& s : sc.sc)
        if (s.counter && !s.active) return &s;
    return nullptr;
}

// Gives up after six random draws, so null does not prove that there is no such variable. Counters
// are left out because changing one could keep a generated loop from ending.
static Scalar* plainScalar(Scope& sc, const Names& excl) {
    for (int i = 0; i < 6 && !sc.sc.empty(); i++) {
        Scalar& s = sc.sc[rng.below((int)sc.sc.size())];
        if (!s.counter && !excl.count(s.name)) return &s;
    }
    return nullptr;
}

static std::string cond(Scope& sc) { return gen(sc, 3, {}).s; }

static void assign(Scope& sc, int ind) {
    Lv lv;
    if (!genLv(sc, {}, true, lv)) return;
    line(ind, lv.s + " = " + fitDom(gen(sc, 4, {}), lv.dom).s + ";");
}

static void compound(Scope& sc, int ind) {
    // Plus and minus stand twice in the table to be drawn more often.
    static const char* ops[] = {"+", "-", "*", "/", "%", "&", "|", "<<", ">>", "+", "-"};
    Lv lv;
    if (!genLv(sc, {}, true, lv)) return;
    for (int tries = 0; tries < 4; tries++) {
        std::string op = ops[rng.below(sizeof ops / sizeof *ops)];
        Ex res, r = gen(sc, 3, {});
        if (op == "+" || op == "-" || op == "|") r = fitDom(r, lv.dom);
        // binop can refuse an operator for these operands; then both the operator and the right
        // side are drawn again, at most four times.
        if (!binop(lvEx(lv), op, r, false, res)) continue;
        // The right side as binop fixed it: the text after the operator.
        std::string rs = res.s.substr(lv.s.size() + op.size() + 3);
        // The text has the form (a + b): the offset skips the parenthesis, the target, the
        // operator and two spaces, which leaves "b)", and this drops the last parenthesis. It
        // holds only while binop keeps the left text unchanged.
        rs.pop_back();
        line(ind, lv.s + " " + op + "= " + rs + ";");
        maskAfter(ind, lv, res.v);
        return;
    }
}

// x = (y++ OP e), y = ++y style values of increments and inner assignments.
static void sideValue(Scope& sc, int ind) {
    Scalar* y = plainScalar(sc, {});
    if (!y) return;
    // y changes inside the expression, and C does not order that change against another use of y.
    // The target and the other operand must therefore not name it.
    Names ex{y->name};
    Lv x;
    if (!genLv(sc, ex, true, x)) return;
    ex.insert(x.base);
    Lv ly{y->name, y->t, y->dom, y->name};
    int k = rng.below(6);
    Ex inner;
    // The interval y can have after the statement. It stays y->dom for a plain inner assignment,
    // whose value is fitted first, and is widened for increments below.
    Iv after = y->dom;
    if (k < 4) {
        static const char* forms[] = {"%s++", "%s--", "++%s", "--%s"};
        char buf[64];
        std::snprintf(buf, sizeof buf, forms[k], y->name.c_str());
        Iv v = y->dom;
        // The prefix forms yield the changed value, the postfix forms the old one: for a domain of
        // 0..7, ++y gives 1..8 and y++ gives 0..7.
        if (k == 2) v = {v.lo + 1, v.hi + 1};
        if (k == 3) v = {v.lo - 1, v.hi - 1};
        after = {y->dom.lo - 1, y->dom.hi + 1};
        if (y->t == CH && (k == 1 || k == 3)) return;  // never below 0
        if (y->t == UN && (k == 1 || k == 3)) return;
        inner = Ex{std::string("(") + buf + ")", v, y->t, false, 0};
    } else if (k == 4) {
        Ex e = fitDom(gen(sc, 2, ex), y->dom);
        inner = Ex{"(" + y->name + " = " + e.s + ")", y->dom, e.t == UN ? UN : y->t, false, 0};
    } else {
        Ex e = gen(sc, 2, ex), res;
        // Called for the interval and for a possible refusal; the text is put together here
        // because binop does not write an assignment.
        if (!binop(lvEx(ly), "&", e, false, res)) return;
        // The value of an assignment has the balanced type of both sides
        // in pass68: unsigned when the right side is.
        inner = Ex{"(" + y->name + " &= " + e.s + ")", res.v, e.t == UN ? UN : y->t, false, 0};
    }
    static const char* ops[] = {"+", "-", "&", "|", "*", ">>", "<", "=="};
    Ex res = inner;
    if (rng.chance(75)) {
        Ex other = gen(sc, 3, ex);
        std::string op = ops[rng.below(8)];
        if (op == "*" && other.cst && other.cv == 0) op = "+";  // x * 0 is folded with its side effects
        if (!binop(inner, op, other, false, res)) res = inner;
    }
    line(ind, x.s + " = " + fitDom(res, x.dom).s + ";");
    // y can be masked only in a statement of its own, after the whole expression has used its side
    // effect.
    maskAfter(ind, ly, after);
}

static void chained(Scope& sc, int ind) {
    Scalar* y = plainScalar(sc, {});
    if (!y) return;
    Lv x;
    if (!genLv(sc, {y->name}, true, x)) return;
    // The value passes through y into x, so it must fit both domains: 0..7 and 0..255 give 0..7.
    Iv d{std::max(x.dom.lo, y->dom.lo), std::min(x.dom.hi, y->dom.hi)};
    line(ind, x.s + " = " + y->name + " = " + fitDom(gen(sc, 3, {}), d).s + ";");
}

static void incStmt(Scope& sc, int ind) {
    Scalar* y = plainScalar(sc, {});
    if (!y) return;
    // Types CH and UN only count up, since going below 0 would wrap to a large value.
    bool down = rng.chance(40) && y->t != CH && y->t != UN;
    line(ind, rng.chance(50) ? (down ? "--" : "++") + y->name + ";" : y->name + (down ? "--;" : "++;"));
    // The interval is one wider than the domain at both ends, so the mask is written for either
    // direction. With 0..7, an 8 becomes 0.
    maskAfter(ind, Lv{y->name, y->t, y->dom, y->name}, {y->dom.lo - 1, y->dom.hi + 1});
}

static void loop(Scope& sc, int ind, int depth) {
    Scalar* c = freeCounter(sc);
    if (!c) return;
    int n = (int)rng.range(1, 8);
    int kind = rng.below(6);
    std::string i = c->name, N = std::to_string(n);
    // Keeps freeCounter from giving the same counter to a loop in the body, which would reset it
    // and might never let this loop end.
    c->active = true;
    sc.loopDepth++;
    i64 saved = sc.mult;
    // Work in the body counts once per round, times the rounds of the loops around it: a loop of 4
    // inside one of 3 gives 12. The old value is put back at the end.
    sc.mult = (sc.mult < 1 ? 1 : sc.mult) * n;
    sc.cost += sc.mult * 4;
    if (kind < 3) {
        if (kind == 0) line(ind, "for (" + i + " = 0; " + i + " < " + N + "; " + i + "++)");
        if (kind == 1) line(ind, "for (" + i + " = " + std::to_string(n - 1) + "; " + i + " >= 0; " + i + "--)");
        if (kind == 2) line(ind, "for (" + i + " = 0; " + i + " < " + N + "; " + i + " += 2)");
        // The values the counter can have in the body, for all three for loops; steps of 2 with n
        // = 5 give 0, 2 and 4, still within 0..4.
        c->cur = {0, n - 1};
        line(ind, "{");
        genBlock(sc, ind + 1, (int)rng.range(1, 4), depth - 1);
        line(ind, "}");
    } else if (kind < 5) {
        line(ind, i + " = 0;");
        if (kind == 3) line(ind, "while (" + i + " < " + N + ")");
        else line(ind, "do");
        line(ind, "{");
        // The increment comes first in the body so that a continue cannot skip it. The body
        // therefore sees 1..n instead of 0..n - 1.
        line(ind + 1, rng.chance(50) ? i + "++;" : "++" + i + ";");
        c->cur = {1, n};
        genBlock(sc, ind + 1, (int)rng.range(1, 4), depth - 1);
        line(ind, kind == 3 ? "}" : "} while (" + i + " < " + N + ");");
    } else {
        std::string lab = "lab" + std::to_string(sc.labels++);
        line(ind, i + " = 0;");
        line(0, lab + ":");
        line(ind, i + "++;");
        c->cur = {1, n};
        // C does not see a loop here, so a break would act on a loop or switch further out.
        sc.loopDepth--;  // no break or continue here
        genBlock(sc, ind, (int)rng.range(1, 3), depth - 1);
        sc.loopDepth++;
        line(ind, "if (" + i + " < " + N + ")");
        line(ind + 1, "goto " + lab + ";");
    }
    sc.loopDepth--;
    sc.mult = saved;
    c->active = false;
}

static void swtch(Scope& sc, int ind, int depth) {
    Ex e = gen(sc, 3, {});
    int n = (int)rng.range(2, 6);
    line(ind, "switch (" + fitDom(e, {0, 7}).s + ")");
    line(ind, "{");
    std::set<int> used;
    sc.switchDepth++;
    for (int c = 0; c < n; c++) {
        // The selector is fitted to 0..7 but labels go up to 8, so case 8 is never reached. A
        // repeated label is dropped, since C forbids it, and the switch then has fewer than n
        // cases.
        int v = (int)rng.range(0, 8);
        if (used.count(v)) continue;
        used.insert(v);
        line(ind, "case " + std::to_string(v) + ":");
        genBlock(sc, ind + 1, (int)rng.range(0, 2), depth - 1);
        if (rng.chance(60)) line(ind + 1, "break;");
    }
    if (rng.chance(60)) {
        line(ind, "default:");
        genBlock(sc, ind + 1, (int)rng.range(1, 2), depth - 1);
    }
    line(ind + 1, "break;");  // a label needs a statement after it
    sc.switchDepth--;
    line(ind, "}");
}

static void ifStmt(Scope& sc, int ind, int depth) {
    line(ind, "if (" + cond(sc) + ")");
    line(ind, "{");
    genBlock(sc, ind + 1, (int)rng.range(1, 3), depth - 1);
    line(ind, "}");
    if (rng.chance(50)) {
        line(ind, "else");
        line(ind, "{");
        genBlock(sc, ind + 1, (int)rng.range(1, 3), depth - 1);
        line(ind, "}");
    }
}

static void forwardGoto(Scope& sc, int ind, int depth) {
    std::string lab = "lab" + std::to_string(sc.labels++);
    line(ind, "if (" + cond(sc) + ")");
    line(ind + 1, "goto " + lab + ";");
    genBlock(sc, ind, (int)rng.range(1, 3), depth - 1);
    line(0, lab + ":");
    // The empty statement gives the label something to stand before, even when a closing brace
    // follows.
    line(ind, ";");
}

static void ret(Scope& sc, int ind) {
    Func* f = sc.self;
    line(ind, "if (" + cond(sc) + ")");
    // The result is fitted to rdom, the interval recorded for the function's results.
    line(ind + 1, "return " + fitDom(gen(sc, 3, {}), f->rdom).s + ";");
}

static void procCall(Scope& sc, int ind) {
    std::vector<const Func*> procs;
    for (int i = 0; i < sc.callable; i++)
        if (!functions[i].pure) procs.push_back(&functions[i]);
    if (procs.empty()) return;
    const Func& f = *procs[rng.below((int)procs.size())];
    if (!affordable(sc, f)) return;
    Ex c = genCall(sc, 3, {}, f);
    std::vector<Scalar*> locals;
    for (auto& s : sc.sc)
        if (!s.counter && s.name[0] == 'v') locals.push_back(&s);
    // A function of kind 3 returns no value, so its call can only stand as a statement.
    if (f.kind != 3 && !locals.empty() && rng.chance(50)) {
        Scalar& s = *locals[rng.below((int)locals.size())];
        line(ind, s.name + " = " + fitDom(c, s.dom).s + ";");
    } else {
        line(ind, c.s + ";");
    }
}

// x = f(...) with a plain variable x: the call is the whole expression.
static void callAssign(Scope& sc, int ind) {
    Scalar* x = plainScalar(sc, {});
    if (!x || sc.callable == 0) return;
    const Func& f = functions[rng.below(sc.callable)];
    if (!f.pure || !affordable(sc, f)) return;
    Ex c = genCall(sc, 3, {}, f);
    // A mask around the call would make it part of a larger expression, so a result that does not
    // fit goes to mix, or is dropped where sc.proc is not set.
    if (!inside(c.v, x->dom)) {
        if (sc.proc) line(ind, "mix(" + c.s + ");");
        return;
    }
    line(ind, x->name + " = " + c.s + ";");
}

void genStmt(Scope& sc, int ind, int depth) {
    if (callsOpt && sc.proc && rng.chance(10) && callStmt(sc, ind)) return;
    if (rng.chance(6)) return callAssign(sc, ind);
    if (depth > 0 && rng.chance(7)) {
        i64 saved = sc.mult;
        // Counts a template as a loop of 16 rounds while its expressions are made.
        sc.mult = (sc.mult < 1 ? 1 : sc.mult) * 16;
        bool done = genTemplate(sc, ind);
        sc.mult = saved;
        if (done) return;
    }
    int k = rng.below(100);
    // At depth 0 the nesting statements, and the return with them, are drawn again from the simple
    // ones; this ends the recursion.
    if (depth <= 0 && k >= 55 && k < 85) k = rng.below(55);
    if (k < 20) return assign(sc, ind);
    if (k < 32) return compound(sc, ind);
    if (k < 40) return sideValue(sc, ind);
    if (k < 44) return chained(sc, ind);
    if (k < 48) return incStmt(sc, ind);
    if (k < 55) {
        if (!sc.proc) return assign(sc, ind);
        return line(ind, "mix(" + gen(sc, 4, {}).s + ");");
    }
    if (k < 65) return ifStmt(sc, ind, depth);
    if (k < 74) return loop(sc, ind, depth);
    if (k < 78) return swtch(sc, ind, depth);
    if (k < 81) return forwardGoto(sc, ind, depth);
    if (k < 85) return ret(sc, ind);
    if (k < 90) {
        if (sc.loopDepth == 0 && sc.switchDepth == 0) return assign(sc, ind);
        line(ind, "if (" + cond(sc) + ")");
        // Only a loop can take a continue; inside a switch alone the choice is always break.
        bool cont = sc.loopDepth > 0 && rng.chance(50);
        return line(ind + 1, cont ? "continue;" : "break;");
    }
    // When a condition here fails, the draw falls to the next test: 91 without sc.proc can still
    // set a function pointer, or end as an assignment.
    if (k < 94 && sc.proc) return procCall(sc, ind);
    if (k < 96 && !sc.fps.empty()) {
        return line(ind, sc.fps[rng.below((int)sc.fps.size())] + " = &" + fpGroup[rng.below((int)fpGroup.size())] + ";");
    }
    if (k < 98 && sc.proc) return line(ind, "pck();");
    assign(sc, ind);
}

void genBlock(Scope& sc, int ind, int count, int depth) {
    for (int i = 0; i < count; i++) genStmt(sc, ind, depth);
}
