// What a write to memory ends of the register facts: a place the write
// may overlap is forgotten. Places overlap unless they lie at distinct
// offsets from the same base, or in different classes of memory: the
// frame, a global object, the push below the stack pointer.
#include "optimize/values.h"

namespace {

// Where a place lies relative to a base that stays put while a fact
// lives: a register (the fact dies when it changes), a register and an
// index, or a symbol; with a constant offset.
struct Span {
    int kind;   // 0 none, AM_DISP for a register base, AM_INDEX_D / AM_INDEX_A, AM_ABS
    int base;
    int index;
    const ExprNode* symbol;
    int64_t offset;
};

bool is_symbol_leaf(const ExprNode* e) {
    return e && (e->kind == EX_NAME_ADDRESS || e->kind == EX_LABEL_ADDRESS);
}

bool symbol_offset(const ExprNode* e, const ExprNode** symbol, int64_t* offset) {
    if (is_symbol_leaf(e)) {
        *symbol = e;
        *offset = 0;
        return true;
    }
    if (!e || (e->kind != EX_ADD && e->kind != EX_SUB)) return false;
    const ExprNode* l = e->left;
    const ExprNode* r = e->right;
    if (e->kind == EX_ADD && l && l->kind == EX_CONSTANT) {
        const ExprNode* t = l;
        l = r;
        r = t;
    }
    if (!is_symbol_leaf(l) || !r || r->kind != EX_CONSTANT) return false;
    *symbol = l;
    *offset = e->kind == EX_ADD ? node_value(r) : -static_cast<int64_t>(node_value(r));
    return true;
}

Span span_of(const AddrMode* op) {
    Span s{0, 0, 0, nullptr, 0};
    switch (op->kind) {
    case AM_IND: s = Span{AM_DISP, op->reg, 0, nullptr, 0}; break;
    case AM_DISP: case AM_INDEX_D: case AM_INDEX_A:
        if (!op->expr || op->expr->kind != EX_CONSTANT) break;
        s = Span{op->kind == AM_DISP ? AM_DISP : op->kind, op->reg, op->index_reg, nullptr,
                 node_value(op->expr)};
        break;
    case AM_ABS:
        if (symbol_offset(op->expr, &s.symbol, &s.offset)) s.kind = AM_ABS;
        break;
    default: break;
    }
    return s;
}

bool same_base(const Span& a, const Span& b) {
    if (!a.kind || a.kind != b.kind) return false;
    if (a.kind == AM_ABS) return exprs_equal(a.symbol, b.symbol);
    if (a.base != b.base) return false;
    return a.kind == AM_DISP || a.index == b.index;
}

enum PlaceClass { CLASS_OTHER, CLASS_FRAME, CLASS_SYMBOL, CLASS_PUSH };

// The frame (d(a6)), a global object (a symbol), the push below the stack
// pointer: places of different classes never overlap.
int class_of(const AddrMode* op) {
    if ((op->kind == AM_IND || op->kind == AM_DISP) && op->reg == 6) return CLASS_FRAME;
    if (op->kind == AM_PREDEC && op->reg == 7) return CLASS_PUSH;
    if (op->kind == AM_ABS && span_of(op).kind == AM_ABS) return CLASS_SYMBOL;
    return CLASS_OTHER;
}

// Whether `size_a` bytes at `a` and `size_b` bytes at `b` surely do not
// overlap.
bool disjoint(const AddrMode* a, int size_a, const AddrMode* b, int size_b) {
    Span x = span_of(a);
    Span y = span_of(b);
    if (same_base(x, y)) return x.offset + size_a <= y.offset || y.offset + size_b <= x.offset;
    int ca = class_of(a);
    int cb = class_of(b);
    if (ca != CLASS_OTHER && cb != CLASS_OTHER && ca != cb) return true;
    return value_frame_private && (ca == CLASS_FRAME) != (cb == CLASS_FRAME);
}

}  // namespace

void kill_memory(ValueState& s, const AddrMode* written, int size) {
    for (int i = s.count - 1; i >= 0; i--) {
        const Fact& f = s.facts[i];
        if ((f.kind == FACT_PLACE || f.kind == FACT_STORED) && f.place->kind != AM_IMM &&
            !disjoint(written, size, f.place, f.size))
            s.facts[i] = s.facts[--s.count];
    }
}

// A call may write any memory but the private frame.
void kill_memory_at_call(ValueState& s) {
    for (int i = s.count - 1; i >= 0; i--) {
        const Fact& f = s.facts[i];
        if ((f.kind != FACT_PLACE && f.kind != FACT_STORED) || f.place->kind == AM_IMM) continue;
        if (value_frame_private && class_of(f.place) == CLASS_FRAME) continue;
        s.facts[i] = s.facts[--s.count];
    }
}

