// The legality step, sign extension, the size model, and the behaviour of
// gen_expr on missing or unknown nodes.
#include "codegen_fixture.h"

#include "driver/pools.h"

using namespace cgtest;

namespace {

// Tests the steps that fit a generated operand to its use: make_legal brings it into a form the
// request accepts, widen extends it to a larger size, and natural_size tells how wide a tree is.
// The small makers supply the starting operands, some of which claim a temporary, so they have to
// run after the reset. Both fitting steps rewrite the operand in place, and each case ends by
// releasing it and checking the balance. The last tests feed in null or unknown nodes and expect a
// diagnostic or silence, with no temporary left claimed.
AddrMode* data_temp() { return alloc_data_temp(); }
// The flag is what sets this apart from data_temp: under request 17 this one is accepted as it is,
// while the other is copied onto itself.
AddrMode* scratch_data_temp() {
    AddrMode* op = alloc_data_temp();
    op->scratch = 1;
    return op;
}
// Changing the kind turns a0 from a value into the memory it points to; the register stays
// claimed, so releasing the operand still has to give it back.
AddrMode* through_a0() {
    AddrMode* op = alloc_addr_temp();
    op->kind = AM_IND;
    return op;
}
AddrMode* address_temp() { return alloc_addr_temp(); }
AddrMode* immediate_7() { return immediate_operand(7); }
AddrMode* global_x() { return name_operand("x"); }

struct OperandCase {
    const char* title;
    AddrMode* (*make)();
    int request;
    int from;  // the size argument of make_legal, the value's size for widen
    int to;    // widen only
    const char* code;
    const char* result;
};

}  // namespace

// The source is given up before the target is claimed, which is why memory through a0 can be
// loaded into a0 itself. Request 9 takes a data register or an immediate, so the absolute x has to
// be loaded. A byte bound for an address register borrows d0 on the way and must give it back.
TEST(CgexprLegal, MakeLegal) {
    const OperandCase cases[] = {
        {"scratch request copies a non-scratch temporary onto itself", data_temp, 17, 4, 0,
         "\tmove.l\td0,d0\n", "d0"},
        {"scratch temporary is accepted", scratch_data_temp, 17, 4, 0, "", "d0"},
        {"memory through A0 into a data register", through_a0, 1, 2, 0, "\tmove.w\t(a0),d0\n",
         "d0"},
        {"memory through A0 into an address register reuses A0", through_a0, 2, 4, 0,
         "\tmove.l\t(a0),a0\n", "a0"},
        {"address register accepted", address_temp, 3, 4, 0, "", "a0"},
        {"immediate where only memory is accepted becomes a register", immediate_7, 4, 4, 0,
         "\tmove.l\t#7,a0\n", "a0"},
        {"absolute accepted as memory", global_x, 4, 4, 0, "", "x"},
        {"absolute refused as immediate", global_x, 9, 2, 0, "\tmove.w\tx,d0\n", "d0"},
        {"byte into an address register", global_x, 18, 1, 0,
         "\tmove.b\tx,d0\n\text.w\td0\n\tmove.w\td0,a0\n", "a0"},
    };
    for (const OperandCase& c : cases) {
        SCOPED_TRACE(c.title);
        fresh_state();
        AddrMode* op = c.make();
        // The same operand object is checked afterwards, so callers can go on using their pointer
        // once its contents have been replaced.
        make_legal(op, c.request, c.from);
        EXPECT_EQ(take_code(), c.code);
        EXPECT_EQ(operand_text(op), c.result);
        // Emitted code means the operand now names a fresh copy, which the caller may overwrite;
        // rows without code keep the flag they came with.
        if (*c.code) {
            EXPECT_EQ(op->scratch, 1);
        }
        release_temp(op);
        EXPECT_TRUE(temps_balanced());
    }
}

// Extension works only on data registers, so a value in memory is loaded before it is extended. A
// word in an address register needs nothing, since the move that put it there already filled all
// 32 bits. Narrowing emits no extension, but memory is still loaded as a long, because its low
// word does not lie at the address of the long.
TEST(CgexprLegal, Widen) {
    const OperandCase cases[] = {
        {"byte to long: two extensions", data_temp, 3, 1, 4, "\text.w\td0\n\text.l\td0\n", "d0"},
        {"byte to word", data_temp, 3, 1, 2, "\text.w\td0\n", "d0"},
        {"word to long", data_temp, 3, 2, 4, "\text.l\td0\n", "d0"},
        {"long used as byte: nothing", data_temp, 3, 4, 1, "", "d0"},
        {"word in an address register is already long", address_temp, 3, 2, 4, "", "a0"},
        {"same size in memory: nothing", global_x, 15, 2, 2, "", "x"},
        {"memory word to long in a data register", global_x, 15, 2, 4,
         "\tmove.w\tx,d0\n\text.l\td0\n", "d0"},
        {"memory word to long in an address register", global_x, 2, 2, 4, "\tmove.w\tx,a0\n",
         "a0"},
        {"memory byte to long in an address register", global_x, 2, 1, 4,
         "\tmove.b\tx,d0\n\text.w\td0\n\tmove.w\td0,a0\n", "a0"},
        {"memory long narrowed still loads", global_x, 13, 4, 2, "\tmove.l\tx,d0\n", "d0"},
    };
    for (const OperandCase& c : cases) {
        SCOPED_TRACE(c.title);
        fresh_state();
        AddrMode* op = c.make();
        widen(op, c.from, c.to, c.request);
        EXPECT_EQ(take_code(), c.code);
        EXPECT_EQ(operand_text(op), c.result);
        release_temp(op);
        EXPECT_TRUE(temps_balanced());
    }
}

// A constant takes the smallest size that holds it with its sign: 127 is 1, 128 is 2 and 32768 is
// 4. Binary operators take the wider operand, so a char plus-assigned 1000 is 2. A conditional
// looks only at its arms: with a long condition, a char and a short arm give 2. The right side of
// a postfix node is an amount cast to a pointer, here 4, so following it as a node would read a
// bad address.
TEST(CgexprLegal, NaturalSize) {
    struct Case {
        const char* title;
        ExprNode* (*tree)();
        int size;
    } cases[] = {
        {"null", [] { return static_cast<ExprNode*>(nullptr); }, 0},
        {"127", [] { return C(127); }, 1},
        {"-128", [] { return C(-128); }, 1},
        {"128", [] { return C(128); }, 2},
        {"-129", [] { return C(-129); }, 2},
        {"32767", [] { return C(32767); }, 2},
        {"-32768", [] { return C(-32768); }, 2},
        {"32768", [] { return C(32768); }, 4},
        {"-32769", [] { return C(-32769); }, 4},
        {"char load", [] { return GB("c"); }, 1},
        {"short load", [] { return GW("s"); }, 2},
        {"long load", [] { return GL("l"); }, 4},
        {"label address", [] { return LA(1); }, 4},
        {"name address", [] { return NA("n"); }, 4},
        {"frame address", [] { return FA(-2); }, 4},
        {"call", [] { return N(EX_CALL, NA("f")); }, 4},
        {"char register variable", [] { return REG(3); }, 4},
        {"comma takes its right", [] { return N(EX_SEQUENCE, GL("l"), GB("c")); }, 1},
        {"conditional holds both arms",
         [] { return N(EX_CONDITIONAL, GL("l"), N(EX_SEQUENCE, GL("l"), GW("s"))); }, 4},
        {"conditional with a wider else arm",
         [] { return N(EX_CONDITIONAL, GL("l"), N(EX_SEQUENCE, GB("c"), GW("s"))); }, 2},
        {"assignment takes its target", [] { return N(EX_ASSIGN, GB("c"), GL("l")); }, 1},
        {"negation", [] { return N(EX_NEG, GW("s")); }, 2},
        {"not", [] { return N(EX_NOT, GB("c")); }, 1},
        {"complement", [] { return N(EX_COMPL, GW("s")); }, 2},
        {"postfix step is not a node", [] { return N(EX_POSTINC, GW("s"), reinterpret_cast<ExprNode*>(4)); }, 2},
        {"postfix decrement", [] { return N(EX_POSTDEC, GB("c"), reinterpret_cast<ExprNode*>(1)); }, 1},
        {"sum takes the wider", [] { return N(EX_ADD, GB("c"), GW("s")); }, 2},
        {"shift right", [] { return N(EX_SHR, GB("c"), C(1)); }, 1},
        {"comparison is as wide as its operands", [] { return N(EX_LT, GB("c"), GL("l")); }, 4},
        {"compound assignment", [] { return N(EX_ADD_ASSIGN, GB("c"), C(1000)); }, 2},
        {"or assignment", [] { return N(EX_OR_ASSIGN, GB("c"), C(1)); }, 1},
        {"exclusive or", [] { return N(EX_XOR, GW("s"), GB("c")); }, 2},
        {"unsigned multiply", [] { return N(EX_UMUL, GW("s"), C(1)); }, 2},
        {"unsigned compare", [] { return N(EX_ULT, GB("c"), C(300)); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        fresh_state();
        // The null row also returns 0, so the size alone would not show a kind that fell through
        // to the diagnostic; the empty output does. Each capture must be ended before the next
        // begins, as GoogleTest allows one at a time.
        testing::internal::CaptureStdout();
        EXPECT_EQ(natural_size(c.tree()), c.size);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
}

// Unknown kinds yield 0 and one message instead of the size of their children, which are valid
// constants here.
TEST(CgexprLegal, NaturalSizeOfUnknownKind) {
    for (int kind : {3, 7, 14, 60}) {
        fresh_state();
        testing::internal::CaptureStdout();
        EXPECT_EQ(natural_size(N(kind, C(1), C(2))), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "DIAG - natural size error.\n");
    }
}

// A missing operand inside a larger expression: one message per missing
// node, no crash, no result, and every temporary given back (a saved one
// popped back too, so the stack stays balanced).
TEST(CgexprLegal, MissingAndUnknownNodes) {
    const char* null_diag = "DIAG - null node in gen_expr.\n";
    const char* uncoded_diag = "DIAG - uncoded node in gen_expr.\n";
    struct Case {
        const char* title;
        ExprNode* (*tree)();
        const char* code;
        // A std::string, because the shift row joins two messages: both of its operands are
        // missing and each is reported.
        std::string console;
    } cases[] = {
        {"no node", [] { return static_cast<ExprNode*>(nullptr); }, "", null_diag},
        {"unused kind", [] { return N(3, C(1), C(2)); }, "", uncoded_diag},
        {"kind beyond the table", [] { return N(60, C(1), C(2)); }, "", uncoded_diag},
        {"missing right of a sum", [] { return N(EX_ADD, GL("a"), nullptr); }, "\tmove.l\ta,d0\n",
         null_diag},
        {"missing left of a sum", [] { return N(EX_ADD, nullptr, GL("a")); }, "", null_diag},
        {"load of nothing", [] { return LL(nullptr); }, "", null_diag},
        {"load from a sum missing its right", [] { return LL(N(EX_ADD, GL("p"), nullptr)); },
         "\tmove.l\tp,a0\n", null_diag},
        {"load from a sum missing its left", [] { return LL(N(EX_ADD, nullptr, C(4))); }, "",
         null_diag},
        {"load from constant plus nothing", [] { return LL(N(EX_ADD, C(4), nullptr)); }, "",
         null_diag},
        {"negation of nothing", [] { return N(EX_NEG, nullptr); }, "", null_diag},
        {"product missing its left", [] { return N(EX_MUL, nullptr, C(3)); }, "", null_diag},
        {"quotient missing its divisor", [] { return N(EX_DIV, C(1), nullptr); },
         "\tmove.l\t#1,d0\n", null_diag},
        {"shift of nothing by nothing", [] { return N(EX_SHL, nullptr, nullptr); }, "",
         std::string(null_diag) + null_diag},
        {"exclusive or with an unknown node", [] { return N(EX_XOR, N(3, nullptr), C(1)); },
         "\tmove.l\t#1,d0\n", uncoded_diag},
        {"nested sums missing the innermost operand",
         [] { return N(EX_ADD, GL("a"), N(EX_ADD, GL("b"), nullptr)); },
         "\tmove.l\ta,d0\n\tmove.l\tb,d1\n", null_diag},
        {"saved temporary popped when its partner is missing",
         [] {
             // Loading d pushes d0 before the missing operand is found. The adds are then dropped,
             // but the pop must still be emitted, or a7 would stay four bytes too low at run time.
             return N(EX_ADD, GL("a"),
                      N(EX_ADD, GL("b"), N(EX_ADD, GL("c"), N(EX_ADD, GL("d"), nullptr))));
         },
         "\tmove.l\ta,d0\n\tmove.l\tb,d1\n\tmove.l\tc,d2\n\tmove.l\td0,-(a7)\n\tmove.l\td,d0\n"
         "\tmove.l\t(a7)+,d0\n",
         null_diag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        fresh_state();
        testing::internal::CaptureStdout();
        AddrMode* op = gen_expr(c.tree(), 15, 4);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console);
        // One failed operand makes the whole expression null, however deep it lies, while code
        // already appended stays in the list. The exclusive or row shows that a failed left side
        // does not stop the right one from being loaded.
        EXPECT_EQ(op, nullptr);
        EXPECT_EQ(take_code(), c.code);
        EXPECT_TRUE(temps_balanced());
    }
}

// gen_expr returns null for a broken tree, so both steps must let that result pass without
// emitting code or claiming a temporary.
TEST(CgexprLegal, NullOperandsAreIgnored) {
    fresh_state();
    make_legal(nullptr, 17, 4);
    widen(nullptr, 1, 4, 3);
    EXPECT_EQ(take_code(), "");
    EXPECT_TRUE(temps_balanced());
}
