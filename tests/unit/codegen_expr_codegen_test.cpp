// gen_expr on hand-built trees: the instructions it appends (printed by the
// assembly writer, before any peephole rewrite), the operand it returns, and
// the temporaries all given back once the caller releases that operand.
#include "codegen_fixture.h"

using namespace cgtest;

namespace {

// Drives gen_expr with tables of small expression trees and compares the appended assembly and the
// returned operand with exact strings. Each row holds a function that builds the tree, the request
// and size passed to gen_expr, and the two expected texts. For each row run_cases resets the
// generator, generates the tree, checks both texts, releases the operand and then requires
// balanced temporaries. One test stands outside this scheme, because it inspects the tree after
// generation instead of the code.
struct Case {
    const char* title;
    // A function instead of a node, so the tree is built after the reset in run_cases and not when
    // the static tables are initialised.
    ExprNode* (*tree)();
    // Bits for the operand forms the caller accepts: 15 lets a value stay in memory, as an
    // immediate or in either kind of register, while 1 forces a data register and 2 an address
    // register. Adding 16 asks for a scratch copy, so 17 turns d3 into a move to d0.
    int request;
    int size;
    const char* code;
    const char* result;
};

void run_cases(const Case* cases, size_t count, int first_label = 1) {
    for (size_t i = 0; i < count; i++) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.title);
        fresh_state();
        // Set after the reset, so the labels a row expects do not depend on where the reset leaves
        // the counter.
        next_label = first_label;
        AddrMode* op = gen_expr(c.tree(), c.request, c.size);
        EXPECT_EQ(take_code(), c.code);
        EXPECT_EQ(operand_text(op), c.result);
        // The operand may still hold a temporary, such as d0 for a char read as a long, so the
        // balance can only be checked after this release.
        release_temp(op);
        EXPECT_TRUE(temps_balanced());
    }
}

// A load costs nothing when the value already has the wanted size and memory is accepted. A long
// wanted as a byte is still moved as a long: the 68000 is big-endian, so a byte move from the same
// address would fetch the high byte. Address registers take no byte moves, hence the detour
// through d0; one extension is enough there, because a word move into an address register
// sign-extends to 32 bits.
const Case load_cases[] = {
    {"char in its own size stays in memory", [] { return GB("c"); }, 15, 1, "", "c"},
    {"char as long: byte move and two extensions", [] { return GB("c"); }, 15, 4,
     "\tmove.b\tc,d0\n\text.w\td0\n\text.l\td0\n", "d0"},
    {"char as word", [] { return GB("c"); }, 15, 2, "\tmove.b\tc,d0\n\text.w\td0\n", "d0"},
    {"short as long", [] { return GW("s"); }, 15, 4, "\tmove.w\ts,d0\n\text.l\td0\n", "d0"},
    {"long wanted as byte is moved as a long", [] { return GL("l"); }, 15, 1,
     "\tmove.l\tl,d0\n", "d0"},
    {"long into a data register", [] { return GL("l"); }, 1, 4, "\tmove.l\tl,d0\n", "d0"},
    {"long into an address register", [] { return GL("p"); }, 2, 4, "\tmove.l\tp,a0\n", "a0"},
    {"char into an address register goes through a data register", [] { return GB("c"); }, 2, 4,
     "\tmove.b\tc,d0\n\text.w\td0\n\tmove.w\td0,a0\n", "a0"},
    {"discarded load stays in memory", [] { return GL("a"); }, 47, 4, "", "a"},
    {"local read at its frame offset", [] { return LL(FA(-4)); }, 15, 4, "", "-4(a6)"},
    {"parameter into a data register", [] { return LL(FA(8)); }, 1, 4, "\tmove.l\t8(a6),d0\n",
     "d0"},
    {"local short as long", [] { return LW(FA(-2)); }, 15, 4,
     "\tmove.w\t-2(a6),d0\n\text.l\td0\n", "d0"},
    {"through a pointer in memory", [] { return LB(GL("p")); }, 15, 1, "\tmove.l\tp,a0\n",
     "(a0)"},
    {"through an address register variable", [] { return LL(REG(10)); }, 15, 4, "", "(a2)"},
    {"through a data register variable", [] { return LL(REG(3)); }, 15, 4, "\tmove.l\td3,a0\n",
     "(a0)"},
};

// REG numbers below 8 give data registers and those from 8 up address registers, so 3 is d3 and 10
// is a2. Names and labels are immediates, but a frame address depends on a6 at run time and has to
// be computed by lea. Register variables are copied when scratch is requested, so the caller
// cannot overwrite the variable.
const Case leaf_cases[] = {
    {"constant as immediate", [] { return C(5); }, 15, 4, "", "#5"},
    {"constant into a data register", [] { return C(5); }, 1, 4, "\tmove.l\t#5,d0\n", "d0"},
    {"byte constant into an address register", [] { return C(-3); }, 2, 1,
     "\tmove.b\t#-3,d0\n\text.w\td0\n\tmove.w\td0,a0\n", "a0"},
    {"name address into an address register", [] { return NA("x"); }, 2, 4,
     "\tmove.l\t#x,a0\n", "a0"},
    {"label address as immediate", [] { return LA(3); }, 15, 4, "", "#t_L3"},
    {"frame address by lea", [] { return FA(-8); }, 15, 4, "\tlea\t-8(a6),a0\n", "a0"},
    {"frame address into a data register", [] { return FA(-8); }, 1, 4,
     "\tlea\t-8(a6),a0\n\tmove.l\ta0,d0\n", "d0"},
    {"frame address wanted as scratch is copied onto itself", [] { return FA(12); }, 18, 4,
     "\tlea\t12(a6),a0\n\tmove.l\ta0,a0\n", "a0"},
    {"data register variable", [] { return REG(3); }, 15, 4, "", "d3"},
    {"address register variable", [] { return REG(10); }, 15, 4, "", "a2"},
    {"register variable wanted as scratch", [] { return REG(3); }, 17, 4, "\tmove.l\td3,d0\n",
     "d0"},
    {"address register variable as a data word", [] { return REG(13); }, 1, 2,
     "\tmove.w\ta5,d0\n", "d0"},
};

// A constant becomes a displacement only if it fits a signed word: 12 gives 12(a0), while 40000
// exceeds 32767 and is added to the register. Two register variables combine into an indexed
// operand, with the address register as base whichever side it stands on. When an add is needed,
// the base is first copied to a0, since adding to a2 would change the variable. In the last row
// the saved a0 is popped only after the inner value in a0 has been added to a1.
const Case sum_address_cases[] = {
    {"pointer in memory plus constant", [] { return LL(N(EX_ADD, GL("p"), C(12))); }, 15, 4,
     "\tmove.l\tp,a0\n", "12(a0)"},
    {"address register variable plus constant", [] { return LL(N(EX_ADD, REG(10), C(12))); }, 15,
     4, "", "12(a2)"},
    {"constant plus pointer in memory", [] { return LL(N(EX_ADD, C(12), GL("p"))); }, 15, 4,
     "\tmove.l\tp,a0\n", "12(a0)"},
    {"constant plus address register variable", [] { return LL(N(EX_ADD, C(12), REG(11))); },
     15, 4, "", "12(a3)"},
    {"member of a local structure", [] { return LL(N(EX_ADD, FA(-20), C(4))); }, 15, 4,
     "\tlea\t-20(a6),a0\n", "4(a0)"},
    {"global plus constant is added at run time", [] { return LL(N(EX_ADD, NA("g"), C(4))); },
     15, 4, "\tmove.l\t#g,a0\n\tadd.l\t#4,a0\n", "(a0)"},
    {"constant too wide for a displacement", [] { return LL(N(EX_ADD, GL("p"), C(40000))); },
     15, 4, "\tmove.l\tp,a0\n\tadd.l\t#40000,a0\n", "(a0)"},
    {"address plus data register variables", [] { return LB(N(EX_ADD, REG(10), REG(3))); }, 15,
     1, "", "0(a2,d3.l)"},
    {"data plus address register variables", [] { return LB(N(EX_ADD, REG(3), REG(10))); }, 15,
     1, "", "0(a2,d3.l)"},
    {"two address register variables", [] { return LW(N(EX_ADD, REG(10), REG(11))); }, 15, 2,
     "", "0(a2,a3.l)"},
    {"indexed byte as long", [] { return LB(N(EX_ADD, REG(10), REG(3))); }, 15, 4,
     "\tmove.b\t0(a2,d3.l),d0\n\text.w\td0\n\text.l\td0\n", "d0"},
    {"pointer plus variable index", [] { return LB(N(EX_ADD, GL("p"), GL("i"))); }, 15, 1,
     "\tmove.l\tp,a0\n\tadd.l\ti,a0\n", "(a0)"},
    {"pointer plus data register variable", [] { return LB(N(EX_ADD, GL("p"), REG(3))); }, 15,
     1, "\tmove.l\tp,a0\n\tadd.l\td3,a0\n", "(a0)"},
    {"register variable base is copied before the add",
     [] { return LB(N(EX_ADD, REG(10), GL("i"))); }, 15, 1,
     "\tmove.l\ta2,a0\n\tadd.l\ti,a0\n", "(a0)"},
    {"pointer read through a pointer",
     [] { return LL(N(EX_ADD, LL(N(EX_ADD, GL("p"), C(4))), C(8))); }, 15, 4,
     "\tmove.l\tp,a0\n\tmove.l\t4(a0),a0\n", "8(a0)"},
    {"third address temporary saves A0 and pops it before the add",
     [] { return LL(N(EX_ADD, GL("p"), LL(N(EX_ADD, GL("q"), LL(N(EX_ADD, GL("r"), GL("j"))))))); },
     15, 4,
     "\tmove.l\tp,a0\n\tmove.l\tq,a1\n\tmove.l\ta0,-(a7)\n\tmove.l\tr,a0\n\tadd.l\tj,a0\n"
     "\tadd.l\t(a0),a1\n\tmove.l\t(a7)+,a0\n\tadd.l\t(a1),a0\n",
     "(a0)"},
};

// The left operand goes to a fresh data register and the right one is used in place where the
// instruction allows it; EOR needs its source in a data register, so 5 is loaded into d1. A right
// shift wanted as a word must work on the long, because high bits move down: 0x10000 shifted by 8
// is 0x100, but a word shift would give 0. A left shift never brings high bits down, so the word
// form is enough. A char count is not extended, as the shift reads only its low six bits.
const Case arith_cases[] = {
    {"sum of two long globals", [] { return N(EX_ADD, GL("a"), GL("b")); }, 15, 4,
     "\tmove.l\ta,d0\n\tadd.l\tb,d0\n", "d0"},
    {"difference with a constant", [] { return N(EX_SUB, GL("a"), C(3)); }, 15, 4,
     "\tmove.l\ta,d0\n\tsub.l\t#3,d0\n", "d0"},
    {"word and", [] { return N(EX_AND, GW("s"), C(255)); }, 15, 2,
     "\tmove.w\ts,d0\n\tand.w\t#255,d0\n", "d0"},
    {"or of a char and a long", [] { return N(EX_OR, GB("c"), GL("l")); }, 15, 4,
     "\tmove.b\tc,d0\n\text.w\td0\n\text.l\td0\n\tor.l\tl,d0\n", "d0"},
    {"register variables are not overwritten", [] { return N(EX_ADD, REG(3), REG(4)); }, 15, 4,
     "\tmove.l\td3,d0\n\tadd.l\td4,d0\n", "d0"},
    {"sum wanted in an address register", [] { return N(EX_ADD, REG(10), C(4)); }, 2, 4,
     "\tmove.l\ta2,d0\n\tadd.l\t#4,d0\n\tmove.l\td0,a0\n", "a0"},
    {"nested right operand", [] { return N(EX_ADD, GL("a"), N(EX_SUB, GL("b"), GL("c"))); }, 15,
     4, "\tmove.l\ta,d0\n\tmove.l\tb,d1\n\tsub.l\tc,d1\n\tadd.l\td1,d0\n", "d0"},
    {"fourth data temporary saves D0 and pops it before the add",
     [] {
         // Nesting to the right keeps each left operand live: a in d0, b in d1 and c in d2.
         // Loading d then needs a fourth register, so d0 is pushed and reused. The pop has to wait
         // until that inner sum has been added to d2, or it would overwrite it.
         return N(EX_ADD, GL("a"),
                  N(EX_ADD, GL("b"), N(EX_ADD, GL("c"), N(EX_ADD, GL("d"), GL("e")))));
     },
     15, 4,
     "\tmove.l\ta,d0\n\tmove.l\tb,d1\n\tmove.l\tc,d2\n\tmove.l\td0,-(a7)\n\tmove.l\td,d0\n"
     "\tadd.l\te,d0\n\tadd.l\td0,d2\n\tadd.l\td2,d1\n\tmove.l\t(a7)+,d0\n\tadd.l\td1,d0\n",
     "d0"},
    {"exclusive or loads a constant into a data register",
     [] { return N(EX_XOR, GL("a"), C(5)); }, 15, 4,
     "\tmove.l\ta,d0\n\tmove.l\t#5,d1\n\teor.l\td1,d0\n", "d0"},
    {"negation", [] { return N(EX_NEG, GL("a")); }, 15, 4, "\tmove.l\ta,d0\n\tneg.l\td0\n", "d0"},
    {"complement of a word", [] { return N(EX_COMPL, GW("s")); }, 15, 2,
     "\tmove.w\ts,d0\n\tnot.w\td0\n", "d0"},
    {"negation of a register variable works on a copy", [] { return N(EX_NEG, REG(3)); }, 15,
     4, "\tmove.l\td3,d0\n\tneg.l\td0\n", "d0"},
    {"shift by a constant", [] { return N(EX_SHL, GL("a"), C(2)); }, 15, 4,
     "\tmove.l\ta,d0\n\tasl.l\t#2,d0\n", "d0"},
    {"wide constant count stays immediate", [] { return N(EX_SHL, GW("s"), C(12)); }, 15, 2,
     "\tmove.w\ts,d0\n\tasl.w\t#12,d0\n", "d0"},
    {"shift by a long variable", [] { return N(EX_SHR, GL("a"), GL("n")); }, 15, 4,
     "\tmove.l\ta,d0\n\tmove.l\tn,d1\n\tasr.l\td1,d0\n", "d0"},
    {"shift by a char variable", [] { return N(EX_SHR, GL("a"), GB("k")); }, 15, 4,
     "\tmove.l\ta,d0\n\tmove.b\tk,d1\n\tasr.l\td1,d0\n", "d0"},
    {"right shift of a long wanted as a word works on the long",
     [] { return N(EX_SHR, GL("a"), C(8)); }, 15, 2, "\tmove.l\ta,d0\n\tasr.l\t#8,d0\n", "d0"},
    {"left shift wanted as a word stays a word", [] { return N(EX_SHL, GL("a"), C(8)); }, 15, 2,
     "\tmove.l\ta,d0\n\tasl.w\t#8,d0\n", "d0"},
    {"address wanted as a word is moved as a long",
     [] { return N(EX_SUB, GL("p"), NA("g")); }, 15, 2,
     "\tmove.l\tp,d0\n\tmove.l\t#g,d1\n\tsub.w\td1,d0\n", "d0"},
    {"address shift count is moved as a long", [] { return N(EX_SHL, GL("a"), NA("g")); }, 15, 4,
     "\tmove.l\ta,d0\n\tmove.l\t#g,d1\n\tasl.l\td1,d0\n", "d0"},
};

// The 68000 multiplies two words into a long, so a char factor is extended only to a word. A
// signed multiply by a power of two extends the multiplicand to a long, since a shift works on the
// whole register. Division takes a long dividend and leaves the quotient in the low word and the
// remainder in the high word: 17 by 5 gives 0x00020003, so the swap must precede ext.l to yield 2.
const Case muldiv_cases[] = {
    {"x times 3", [] { return N(EX_MUL, GL("x"), C(3)); }, 15, 4,
     "\tmove.l\tx,d0\n\tmuls\t#3,d0\n", "d0"},
    {"3 times x is the same", [] { return N(EX_MUL, C(3), GL("x")); }, 15, 4,
     "\tmove.l\tx,d0\n\tmuls\t#3,d0\n", "d0"},
    {"unsigned multiply of words", [] { return N(EX_UMUL, GW("s"), GW("t")); }, 15, 4,
     "\tmove.w\ts,d0\n\tmulu\tt,d0\n", "d0"},
    {"char multiplier extended to a word", [] { return N(EX_MUL, GW("s"), GB("c")); }, 15, 4,
     "\tmove.w\ts,d0\n\tmove.b\tc,d1\n\text.w\td1\n\tmuls\td1,d0\n", "d0"},
    {"multiplicand of a power of two is extended for the shift it becomes",
     [] { return N(EX_MUL, GW("s"), C(8)); }, 15, 4,
     "\tmove.w\ts,d0\n\text.l\td0\n\tmuls\t#8,d0\n", "d0"},
    {"register variable times a power of two is copied whole",
     [] { return N(EX_MUL, REG(3), C(4)); }, 15, 4, "\tmove.l\td3,d0\n\tmuls\t#4,d0\n", "d0"},
    {"unsigned multiply by a power of two stays a word multiply",
     [] { return N(EX_UMUL, GW("s"), C(8)); }, 15, 4, "\tmove.w\ts,d0\n\tmulu\t#8,d0\n", "d0"},
    {"times 1 is the other operand as a long", [] { return N(EX_MUL, C(1), GW("s")); }, 15, 4,
     "\tmove.w\ts,d0\n\text.l\td0\n", "d0"},
    {"product wanted as an address", [] { return N(EX_MUL, GW("s"), C(3)); }, 10, 2,
     "\tmove.w\ts,d0\n\tmuls\t#3,d0\n\tmove.l\td0,a0\n", "a0"},
    {"constant dividend stays on the left", [] { return N(EX_DIV, C(100), GL("x")); }, 15, 4,
     "\tmove.l\t#100,d0\n\tmove.l\tx,d1\n\tdivs\td1,d0\n\text.l\td0\n", "d0"},
    {"remainder swaps before the extension", [] { return N(EX_MOD, GL("x"), GW("s")); }, 15, 4,
     "\tmove.l\tx,d0\n\tdivs\ts,d0\n\tswap\td0\n\text.l\td0\n", "d0"},
    {"unsigned quotient", [] { return N(EX_UDIV, GL("x"), C(10)); }, 15, 4,
     "\tmove.l\tx,d0\n\tdivu\t#10,d0\n\text.l\td0\n", "d0"},
    {"unsigned remainder", [] { return N(EX_UMOD, GL("x"), C(10)); }, 15, 4,
     "\tmove.l\tx,d0\n\tdivu\t#10,d0\n\tswap\td0\n\text.l\td0\n", "d0"},
    {"word dividend and char divisor", [] { return N(EX_DIV, GW("s"), GB("c")); }, 15, 4,
     "\tmove.w\ts,d0\n\text.l\td0\n\tmove.b\tc,d1\n\text.w\td1\n\tdivs\td1,d0\n\text.l\td0\n",
     "d0"},
    // The divisor gives A0 back before the quotient is made legal, so the
    // copy takes A0 and stays claimed.
    {"quotient moved to an address register after the divisor is released",
     [] { return N(EX_DIV, GL("x"), LW(N(EX_ADD, GL("p"), C(2)))); }, 2, 4,
     "\tmove.l\tx,d0\n\tmove.l\tp,a0\n\tdivs\t2(a0),d0\n\text.l\td0\n\tmove.l\td0,a0\n", "a0"},
    {"comma discards its left value", [] { return N(EX_SEQUENCE, N(EX_NEG, GL("a")), GL("b")); },
     15, 4, "\tmove.l\ta,d0\n\tneg.l\td0\n", "b"},
};

}  // namespace

// std::size takes the count from the array itself, so a row added to one of these tables is run
// without further edits.
TEST(CgexprGenExpr, Loads) { run_cases(load_cases, std::size(load_cases)); }
TEST(CgexprGenExpr, ConstantsAddressesAndRegisters) { run_cases(leaf_cases, std::size(leaf_cases)); }
TEST(CgexprGenExpr, SumAddresses) { run_cases(sum_address_cases, std::size(sum_address_cases)); }
TEST(CgexprGenExpr, ArithmeticBitwiseAndShifts) { run_cases(arith_cases, std::size(arith_cases)); }
TEST(CgexprGenExpr, MultiplyDivideAndComma) { run_cases(muldiv_cases, std::size(muldiv_cases)); }

// Compares node pointers, so it shows that gen_expr swaps the children of the product in place:
// code that keeps the tree sees x on the left afterwards. The table row for 3 times x proves only
// that the instructions agree.
TEST(CgexprGenExpr, ConstantFactorIsMovedToTheRightOfTheTree) {
    fresh_state();
    ExprNode* x = GL("x");
    ExprNode* three = C(3);
    ExprNode* product = N(EX_MUL, three, x);
    release_temp(gen_expr(product, 15, 4));
    EXPECT_EQ(product->left, x);
    EXPECT_EQ(product->right, three);
}

// Kinds handed to the companion generators arrive there with the request.
TEST(CgexprGenExpr, DispatchToCompanionGenerators) {
    // In the call row, a is held in d0, where the call also returns its result. So d0 is pushed
    // before the jsr, the result is moved to d1, and only then is d0 popped for the add. In the
    // comparison rows bne skips to the clear when the operands differ, so equal operands give 1.
    const Case cases[] = {
        {"assignment", [] { return N(EX_ASSIGN, GL("a"), GL("b")); }, 47, 4,
         "\tmove.l\tb,a\n", "b"},
        {"call without arguments", [] { return N(EX_CALL, NA("f")); }, 15, 4, "\tjsr\tf\n", "d0"},
        {"live temporary across a call",
         [] { return N(EX_ADD, GL("a"), N(EX_CALL, NA("f"))); }, 15, 4,
         "\tmove.l\ta,d0\n\tmove.l\td0,-(a7)\n\tjsr\tf\n\tmove.l\td0,d1\n\tmove.l\t(a7)+,d0\n"
         "\tadd.l\td1,d0\n",
         "d0"},
        {"comparison as a value", [] { return N(EX_EQ, GL("a"), GL("b")); }, 15, 4,
         "\tmove.l\ta,d0\n\tcmp.l\tb,d0\n\tbne\tt_L10\n\tmove\t#1,d0\n\tbra\tt_L11\n"
         "t_L10:\n\tclr.l\td0\nt_L11:\n",
         "d0"},
        // A truth value skips the legality step and stays in a data
        // register; used as an address it is moved into an address register.
        {"load through a truth value", [] { return LL(N(EX_EQ, GL("a"), GL("b"))); }, 15, 4,
         "\tmove.l\ta,d0\n\tcmp.l\tb,d0\n\tbne\tt_L10\n\tmove\t#1,d0\n\tbra\tt_L11\n"
         "t_L10:\n\tclr.l\td0\nt_L11:\n\tmove.l\td0,a0\n",
         "(a0)"},
    };
    // Starting at 10 makes a comparison use t_L10 and t_L11; the counter is set again for each
    // row, so both comparison rows expect the same labels.
    run_cases(cases, std::size(cases), 10);
}
