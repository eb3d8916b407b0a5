// Statement code generation on hand-built statement lists: what the
// complete output of a file cannot show alone (the jump targets as a stack,
// the label variables between functions, incomplete statements, the
// run-time routine's symbol, the frame size).
#include <cstring>

#include "codegen_fixture.h"

using namespace cgtest;

namespace {

class StatementTest : public StmtTest {};

TEST_F(StatementTest, JumpTargetsNestAsAStack) {
    // while (a()) { switch (b()) { case 1: continue; default: break; } break; }
    // break;   (outside every loop: no target, no branch)
    Statement* sw = st(ST_SWITCH, call("b"),
                       list({case_group(1, st(ST_CONTINUE)), default_group(st(ST_BREAK))}));
    Statement* loop = st(ST_WHILE, call("a"), list({sw, st(ST_BREAK)}));
    gen_statements(list({loop, st(ST_BREAK)}));
    EXPECT_EQ(take_code(),
              "t_L1:\n"
              "\tjsr\ta\n\ttst.l\td0\n\tbeq\tt_L2\n"
              "\tjsr\tb\n\tjsr\tc%switch\n"
              "\tdc.l\tt_L4,1\n\tdc.l\t0,t_L5\n"
              "t_L4:\n\tbra\tt_L1\n"       // continue: the loop's top
              "t_L5:\n\tbra\tt_L3\n"       // break in the switch: its end
              "t_L3:\n\tbra\tt_L2\n"       // break after it: the loop's exit
              "\tbra\tt_L1\n"
              "t_L2:\n");
    EXPECT_EQ(break_label, -1);
    EXPECT_EQ(continue_label, -1);
}

// The records of a case are made after the reset of its own start.
TEST_F(StatementTest, IncompleteStatementsEmitWhatRemains) {
    struct Case {
        const char* what;
        Statement* (*statement)();
        const char* code;
        const char* console;
    } cases[] = {
        {"expression", [] { return ex(nullptr); }, "", "DIAG - null node in gen_expr.\n"},
        {"if", [] { return st(ST_IF, nullptr, ex(call("f"))); }, "\tjsr\tf\nt_L1:\n", ""},
        {"while with a body", [] { return st(ST_WHILE, nullptr, ex(call("f"))); },
         "t_L1:\n\tjsr\tf\n\tbra\tt_L1\nt_L2:\n", ""},
        {"while without a body", [] { return st(ST_WHILE); }, "t_L1:\n", ""},
        {"do", [] { return st(ST_DO, nullptr, ex(call("f"))); }, "t_L1:\n\tjsr\tf\nt_L3:\nt_L2:\n", ""},
        {"for", [] { return st(ST_FOR); }, "t_L1:\nt_L3:\n\tbra\tt_L1\nt_L2:\n", ""},
        // No selector: nothing moved into d0; the call, the table and the
        // bodies as usual.
        {"switch", [] { return st(ST_SWITCH, nullptr, list({case_group(3, ex(call("f")))})); },
         "\tjsr\tc%switch\n\tdc.l\tt_L2,3\n\tdc.l\t0,t_L1\nt_L2:\n\tjsr\tf\nt_L1:\n", ""},
        {"unknown kind", [] { return st(42); }, "", "DIAG - unknown statement.\n"},
        {"case outside a switch", [] { return case_group(1, ex(call("f"))); }, "",
         "DIAG - unknown statement.\n"},
    };
    for (const Case& c : cases) {
        SetUp();
        Statement* statement = c.statement();
        std::string console = console_of([&] { gen_statements(statement); });
        EXPECT_EQ(take_code(), c.code) << c.what;
        EXPECT_EQ(console, c.console) << c.what;
    }
}

TEST_F(StatementTest, ReturnMovesTheValueIntoD0Unless) {
    struct Case {
        ExprNode* (*value)();
        const char* code;
    } cases[] = {
        {[] { return call("f"); }, "\tjsr\tf\n"},  // already in d0
        {[] { return C(5); }, "\tmove.l\t#5,d0\n"},
        {[] { return REG(3); }, "\tmove.l\td3,d0\n"},
        {[] { return var(8); }, "\tmove.l\t8(a6),d0\n"},
        {[]() -> ExprNode* { return nullptr; }, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        return_label = 9;  // the epilogue exists already
        gen_return(st(ST_RETURN, c.value()));
        EXPECT_EQ(take_code(), std::string(c.code) + "\tbra\tt_L9\n");
    }
}

TEST_F(StatementTest, FunctionFrameAndTheSharedEpilogue) {
    // Seven bytes of locals, a parameter used twice (d3), two returns.
    frame_size = 7;
    Statement* body = list({st(ST_IF, var(8), st(ST_RETURN, C(1))), st(ST_RETURN, var(8))});
    return_label = 55;  // left over from an earlier function
    gen_function(body);
    EXPECT_EQ(frame_size, 8);
    EXPECT_EQ(take_code(),
              "\tlink\ta6,#-8\n"
              "\tmovem.l\t#$1000,-(a7)\n\tmove.l\t8(a6),d3\n"
              "\ttst.l\td3\n\tbeq\tt_L1\n"
              "\tmove.l\t#1,d0\n"
              "t_L3:\n\tmovem.l\t(a7)+,#$0008\n\tunlk\ta6\n\trts\n"
              "t_L1:\n"
              "\tmove.l\td3,d0\n\tbra\tt_L3\n"
              "\tbra\tt_L3\n");
    // The next function starts afresh.
    frame_size = 0;
    gen_function(nullptr);
    EXPECT_EQ(take_code(), "\tlink\ta6,#0\nt_L4:\n\tunlk\ta6\n\trts\n");
    EXPECT_EQ(saved_register_mask, 0);
}

TEST_F(StatementTest, SwitchRoutineIsDeclaredOncePerFile) {
    Statement* a = st(ST_SWITCH, C(1), list({case_group(1, nullptr)}));
    Statement* b = st(ST_SWITCH, C(2), nullptr);
    global_pool_active = 0;  // inside a function body
    gen_statements(list({a, b}));
    global_pool_active = 1;
    int found = 0;
    for (Symbol* s = global_symbols.head(); s; s = s->next) {
        if (strcmp(s->name, "c%switch") != 0) continue;
        found++;
        EXPECT_EQ(s->storage_class, SC_EXTERN);
        EXPECT_EQ(s->type, implicit_function_type);
    }
    EXPECT_EQ(found, 1);
    // A lone empty last case still gets its label, right before the end.
    EXPECT_EQ(take_code(),
              "\tmove.l\t#1,d0\n\tjsr\tc%switch\n\tdc.l\tt_L2,1\n\tdc.l\t0,t_L1\nt_L2:\nt_L1:\n"
              "\tmove.l\t#2,d0\n\tjsr\tc%switch\n\tdc.l\t0,t_L3\nt_L3:\n");
}

}  // namespace
