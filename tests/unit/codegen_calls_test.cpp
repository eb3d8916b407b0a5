// Calls: argument pushes, the stack adjustment, the result register, and
// the save of live temporaries around the call.
#include "codegen_fixture.h"
#include "codegen/calls.h"

namespace cgtest {
namespace {

using CallTest = CodeTest;

struct CallCase {
    const char* name;
    ExprNode* (*tree)();
    int request;
    const char* expected;
};

TEST_F(CallTest, CallShapes) {
    const CallCase cases[] = {
        {"no arguments: no stack adjustment", [] { return call("f", {}); }, 47, "\tjsr\tf\n"},
        {"three arguments, pushed last first as longs, 12 removed",
         [] { return call("f", {C(1), GL("x"), GB("c")}); }, 47,
         "\tmove.b\tc,d0\n\text.w\td0\n\text.l\td0\n\tmove.l\td0,-(a7)\n"
         "\tmove.l\tx,-(a7)\n\tmove.l\t#1,-(a7)\n\tjsr\tf\n\tadd.l\t#12,a7\n"},
        {"f(g(x)): the inner result is pushed from d0",
         [] { return call("f", {call("g", {GL("x")})}); }, 47,
         "\tmove.l\tx,-(a7)\n\tjsr\tg\n\tadd.l\t#4,a7\n"
         "\tmove.l\td0,-(a7)\n\tjsr\tf\n\tadd.l\t#4,a7\n"},
        {"result wanted in an address register",
         [] { return call("f", {}); }, 10, "\tjsr\tf\n\tmove.l\td0,a0\n"},
        {"call through a pointer, computed after the arguments",
         [] { return call(local(EX_LOAD_LONG, -8), {C(7)}); }, 47,
         "\tmove.l\t#7,-(a7)\n\tmove.l\t-8(a6),a0\n\tjsr\t(a0)\n\tadd.l\t#4,a7\n"},
        {"compound assignment to a char as an argument",
         [] { return call("f", {N(EX_ADD_ASSIGN, GB("c"), C(2))}); }, 47,
         "\tadd.b\t#2,c\n\tmove.b\tc,d0\n\text.w\td0\n\text.l\td0\n\tmove.l\td0,-(a7)\n"
         "\tjsr\tf\n\tadd.l\t#4,a7\n"},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        release_temp(gen_expr(c.tree(), c.request, 4));
        EXPECT_EQ(code(), c.expected);
        expect_temps_free();
    }
}

TEST_F(CallTest, ResultInD0NeedsNoMove) {
    AddrMode* r = gen_expr(call("f", {}), 1, 4);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->kind, AM_DREG);
    EXPECT_EQ(r->reg, 0);
    EXPECT_EQ(code(), "\tjsr\tf\n");
}

// x + f(): D0 holds x across the call; it is saved before the (absent)
// arguments, the result lands in D1 and D0 is popped back before the add.
TEST_F(CallTest, LiveDataTemporarySavedAcrossCall) {
    release_temp(gen_expr(N(EX_ADD, GL("x"), call("f", {})), 47, 4));
    EXPECT_EQ(code(),
              "\tmove.l\tx,d0\n\tmove.l\td0,-(a7)\n\tjsr\tf\n\tmove.l\td0,d1\n"
              "\tmove.l\t(a7)+,d0\n\tadd.l\td1,d0\n");
    expect_temps_free();
}

// p[f()]: the base address waits in A0 across the call.
TEST_F(CallTest, LiveAddressTemporarySavedAcrossCall) {
    ExprNode* element = N(EX_LOAD_LONG, N(EX_ADD, local(EX_LOAD_LONG, -8), call("f", {})));
    release_temp(gen_expr(element, 15, 4));
    EXPECT_EQ(code(),
              "\tmove.l\t-8(a6),a0\n\tmove.l\ta0,-(a7)\n\tjsr\tf\n"
              "\tmove.l\t(a7)+,a0\n\tadd.l\td0,a0\n");
    expect_temps_free();
}

// An argument that could not be generated is not pushed, and the stack
// adjustment counts only what was pushed.
TEST_F(CallTest, MissingArgumentIsNotCounted) {
    testing::internal::CaptureStdout();
    release_temp(gen_expr(call("f", {nullptr, C(1)}), 47, 4));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "DIAG - null node in gen_expr.\n");
    EXPECT_EQ(code(), "\tmove.l\t#1,-(a7)\n\tjsr\tf\n\tadd.l\t#4,a7\n");
    expect_temps_free();
}

}  // namespace
}  // namespace cgtest
