// Register variables: equality of candidates, weights, the order of the
// candidates, the choice of address or data registers, the masks, the
// initial loads, the rewrite, and the exclusions (address taken, a frame
// address loaded with two widths).
#include <cstring>
#include <vector>

#include "codegen_fixture.h"

using namespace cgtest;

namespace {

class RegVarTest : public StmtTest {
protected:
    // The pass over `body`, as gen_function runs it after the link.
    std::string run(Statement* body) {
        assign_register_variables(body);
        return take_code();
    }
    int reg_of(ExprNode* node) {
        RegCandidate* c = find_candidate(node);
        return c ? c->reg : -2;
    }
};

// Statements that use the long variable at `offset` `times` times.
Statement* uses(int32_t offset, int times) {
    Statement* head = nullptr;
    for (int i = 0; i < times; i++) {
        Statement* s = ex(var(offset));
        s->next = head;
        head = s;
    }
    return head;
}

Statement* chain(std::initializer_list<Statement*> lists) {
    Statement* head = nullptr;
    Statement* tail = nullptr;
    for (Statement* l : lists) {
        if (!l) continue;
        if (tail) tail->next = l; else head = l;
        for (tail = l; tail->next; tail = tail->next) {}
    }
    return head;
}

TEST_F(RegVarTest, EqualExpr) {
    char other_x[] = "x";
    struct Case {
        ExprNode* a;
        ExprNode* b;
        bool equal;
    } cases[] = {
        {C(5), C(5), true},
        {C(5), C(6), false},
        {C(5), LA(5), false},
        {LA(7), LA(7), true},
        {FA(-4), FA(-4), true},
        {FA(-4), FA(-8), false},
        {NA("x"), NA(other_x), true},  // same text, another copy
        {NA("x"), NA("y"), false},
        {var(-4), var(-4), true},
        {var(-4), LB(FA(-4)), false},  // two widths: two candidates
        {deref(8), deref(8), true},    // loads compare their addresses
        {deref(8), deref(12), false},
        {N(EX_ADD, C(1), C(2)), N(EX_ADD, C(1), C(2)), false},
        {REG(3), REG(3), false},
        {nullptr, C(1), false},
        {nullptr, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(equal_expr(c.a, c.b), c.equal) << c.a << " " << c.b;
}

TEST_F(RegVarTest, Weights) {
    struct Case {
        ExprNode* expr;
        int uses;
        bool address_taken;
        int weight;
    } cases[] = {
        {C(0), 9, false, 0},   {C(15), 9, false, 0},  {C(16), 9, false, 9},
        {C(-1), 9, false, 9},  {C(100), 3, false, 3}, {var(-4), 3, false, 6},
        {var(-4), 3, true, 0}, {NA("g"), 3, false, 3}, {LA(4), 2, false, 2},
        {FA(-8), 4, false, 4},
    };
    for (const Case& c : cases) {
        RegCandidate r = {};
        r.expr = c.expr;
        r.use_count = c.uses;
        r.address_taken = c.address_taken;
        EXPECT_EQ(candidate_weight(&r), c.weight) << c.expr->kind << " " << c.uses;
    }
}

TEST_F(RegVarTest, OrderIsStableByWeight) {
    // Weights front to back 1, 3, 3, 2, 3, 0: equal weights keep their order.
    int counts[] = {1, 3, 3, 2, 3, 0};
    RegCandidate* made[6];
    candidates = nullptr;
    for (int i = 5; i >= 0; i--) {
        made[i] = pool_new<RegCandidate>();
        made[i]->expr = NA("f");
        made[i]->use_count = counts[i];
        made[i]->next = candidates;
        candidates = made[i];
    }
    order_candidates();
    std::vector<RegCandidate*> got;
    for (RegCandidate* c = candidates; c; c = c->next) got.push_back(c);
    std::vector<RegCandidate*> want = {made[1], made[2], made[4], made[3], made[0], made[5]};
    EXPECT_EQ(got, want);
}

TEST_F(RegVarTest, LaterFirstUseComesFirstAmongEqualWeights) {
    // First uses a, b, c, d; b and d are used three times, a and c twice.
    Statement* body = chain({uses(-4, 1), uses(-8, 1), uses(-12, 2), uses(-16, 3),
                             uses(-8, 2), uses(-4, 1)});
    run(body);
    std::vector<int> offsets;
    for (RegCandidate* c = candidates; c; c = c->next) offsets.push_back(node_value(c->expr->left));
    EXPECT_EQ(offsets, (std::vector<int>{-16, -8, -12, -4}));
    EXPECT_EQ(reg_of(var(-16)), 3);
    EXPECT_EQ(reg_of(var(-8)), 4);
    EXPECT_EQ(reg_of(var(-12)), 5);
    EXPECT_EQ(reg_of(var(-4)), 6);
}

TEST_F(RegVarTest, PointerParameterInA2LocalInD3) {
    // p at 8 dereferenced three times; i at -4 in i = 0 and i + 1.
    Statement* body = list({ex(assign(var(-4), C(0))), ex(deref(8)), ex(deref(8)),
                            ex(N(EX_ADD, var(-4), C(1))), ex(deref(8))});
    std::string code = run(body);
    EXPECT_EQ(saved_register_mask, (1 << 3) | (1 << 10));
    // The push mask runs the other way: D3 at bit 12, A2 at bit 5. Only
    // the parameter is loaded; a local starts undefined.
    EXPECT_EQ(code, "\tmovem.l\t#$1020,-(a7)\n\tmove.l\t8(a6),a2\n");
    RegCandidate* p = find_candidate(var(8));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->use_count, 3);
    EXPECT_EQ(p->address_count, 3);
    // Every use is rewritten in place.
    EXPECT_EQ(body->expr->left->kind, EX_REGISTER);
    EXPECT_EQ(node_value(body->expr->left), 3);
    EXPECT_EQ(body->next->expr->kind, EX_LOAD_LONG);
    EXPECT_EQ(body->next->expr->left->kind, EX_REGISTER);
    EXPECT_EQ(node_value(body->next->expr->left), 10);
    EXPECT_EQ(node_value(body->next->next->next->expr->left), 3);
}

TEST_F(RegVarTest, NothingHeavyMeansNoSave) {
    // Two uses of a constant, one of a variable, any number of small constants.
    Statement* body = list({ex(assign(var(-4), C(1000))), ex(C(1000)), ex(C(7)), ex(C(7)),
                            ex(C(7))});
    EXPECT_EQ(run(body), "");
    EXPECT_EQ(saved_register_mask, 0);
    EXPECT_EQ(body->expr->left->kind, EX_LOAD_LONG);
    EXPECT_EQ(body->expr->right->kind, EX_CONSTANT);
}

TEST_F(RegVarTest, ConstantsAddressesAndParametersAreLoaded) {
    // g = 100 three times (the address of g and 100: weight 3 each); the
    // char parameter c at 11 read twice (weight 4).
    Statement* body = list({ex(assign(LL(NA("g")), C(100))), ex(assign(LL(NA("g")), C(100))),
                            ex(assign(LL(NA("g")), C(100))),
                            ex(N(EX_ADD, LB(FA(11)), LB(FA(11))))});
    std::string code = run(body);
    EXPECT_EQ(code,
              "\tmovem.l\t#$1820,-(a7)\n"
              "\tmove.b\t11(a6),d0\n\text.w\td0\n\text.l\td0\n\tmove.l\td0,d3\n"
              "\tmove.l\t#100,d4\n"
              "\tmove.l\t#g,a2\n");
    EXPECT_EQ(saved_register_mask, (1 << 3) | (1 << 4) | (1 << 10));
    // The global's load now goes through a2; the constant is d4.
    EXPECT_EQ(body->expr->left->kind, EX_LOAD_LONG);
    EXPECT_EQ(body->expr->left->left->kind, EX_REGISTER);
    EXPECT_EQ(node_value(body->expr->left->left), 10);
    EXPECT_EQ(body->expr->right->kind, EX_REGISTER);
    EXPECT_EQ(node_value(body->expr->right), 4);
}

TEST_F(RegVarTest, DataRegistersRunOutAddressPreferenceFallsBack) {
    // Six locals used 7, 6, 5, 4, 3 and 2 times (weights 14 down to 4):
    // the five heaviest take D3-D7; the sixth stays, though A2-A5 are free.
    Statement* data = chain({uses(-4, 7), uses(-8, 6), uses(-12, 5), uses(-16, 4),
                             uses(-20, 3), uses(-24, 2)});
    run(data);
    int want[] = {3, 4, 5, 6, 7, -1};
    for (int i = 0; i < 6; i++) EXPECT_EQ(reg_of(var(-4 - 4 * i)), want[i]) << i;

    // Five pointer parameters dereferenced 7 down to 3 times: four address
    // registers, then the next data register.
    instruction_list.head = nullptr;
    Statement* pointers = nullptr;
    for (int i = 0; i < 5; i++)
        for (int n = 0; n < 7 - i; n++) pointers = chain({pointers, ex(deref(8 + 4 * i))});
    std::string code = run(pointers);
    int want_ptr[] = {10, 11, 12, 13, 3};
    for (int i = 0; i < 5; i++) EXPECT_EQ(reg_of(var(8 + 4 * i)), want_ptr[i]) << i;
    EXPECT_EQ(code,
              "\tmovem.l\t#$103c,-(a7)\n\tmove.l\t8(a6),a2\n\tmove.l\t12(a6),a3\n"
              "\tmove.l\t16(a6),a4\n\tmove.l\t20(a6),a5\n\tmove.l\t24(a6),d3\n");
}

TEST_F(RegVarTest, AddressPreferenceNeedsMoreThanAQuarter) {
    // A pointer local read 8 times as a value and dereferenced twice:
    // 2 address uses of 10 is not above 10 / 4, so a data register.
    Statement* body = chain({uses(-4, 8), list({ex(deref(-4)), ex(deref(-4))})});
    run(body);
    EXPECT_EQ(reg_of(var(-4)), 3);
    // Three of 10 is.
    SetUp();
    body = chain({uses(-4, 7), list({ex(deref(-4)), ex(deref(-4)), ex(deref(-4))})});
    run(body);
    EXPECT_EQ(reg_of(var(-4)), 10);
}

TEST_F(RegVarTest, AddressTakenBeforeOrAfterExcludesTheVariable) {
    struct Case {
        bool address_first;
        int address_uses;
        int address_count;
    } cases[] = {
        // &x last: the three value uses move to the address candidate.
        {false, 3, 3},
        // &x first: each later value use counts as an address use.
        {true, 4, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        Statement* values = list({ex(assign(var(-4), C(1))), ex(var(-4)), ex(var(-4))});
        Statement* address = ex(FA(-4));
        Statement* body = c.address_first ? chain({address, values}) : chain({values, address});
        run(body);
        RegCandidate* x = find_candidate(var(-4));
        RegCandidate* a = find_candidate(FA(-4));
        ASSERT_TRUE(x && a);
        EXPECT_TRUE(x->address_taken);
        EXPECT_EQ(x->reg, -1);
        EXPECT_EQ(a->use_count, c.address_uses);
        EXPECT_EQ(a->address_count, c.address_count);
        EXPECT_EQ(a->reg, 10);  // the frame address itself is worth a register
        EXPECT_EQ(values->next->expr->kind, EX_LOAD_LONG) << "x stays in memory";
    }
}

TEST_F(RegVarTest, UnionMembersLoadedWithTwoWidthsStayInMemory) {
    // u at -4 read as a long twice and as a char twice; v at -8 a plain
    // long read twice.
    Statement* body = list({ex(assign(var(-4), C(1))), ex(var(-4)), ex(LB(FA(-4))),
                            ex(LB(FA(-4))), ex(var(-8)), ex(var(-8))});
    std::string code = run(body);
    EXPECT_EQ(reg_of(var(-4)), -1);
    EXPECT_EQ(reg_of(LB(FA(-4))), -1);
    EXPECT_EQ(reg_of(var(-8)), 3);
    EXPECT_EQ(code, "\tmovem.l\t#$1000,-(a7)\n");
    EXPECT_EQ(body->expr->left->kind, EX_LOAD_LONG);
    EXPECT_EQ(body->next->next->expr->kind, EX_LOAD_BYTE);
    // A structure member at offset 0 next to one further on: the base
    // address is used, so the first member is excluded as well.
    SetUp();
    body = list({ex(var(-8)), ex(var(-8)), ex(LB(N(EX_ADD, C(4), FA(-8))))});
    run(body);
    EXPECT_EQ(reg_of(var(-8)), -1);
}

TEST_F(RegVarTest, EveryStatementSlotIsFoldedCountedAndRewritten) {
    // x at -4 used once in each slot: conditions, for parts, a return, a
    // default group of a switch, under an unsigned operator.
    Statement* loop = st(ST_FOR, var(-4), ex(var(-4)));
    loop->aux_expr = var(-4);
    loop->alt_expr = var(-4);
    Statement* sw = st(ST_SWITCH, var(-4),
                       list({case_group(1, nullptr),
                             default_group(ex(N(EX_UMUL, var(-4), C(1000))))}));
    Statement* cond = st(ST_IF, var(-4), ex(var(-4)));
    cond->alt = ex(N(EX_ULT, var(-4), C(1000)));
    Statement* body = list({st(ST_WHILE, var(-4), nullptr), st(ST_DO, var(-4), ex(var(-4))), loop,
                            sw, cond, st(ST_RETURN, N(EX_ADD, C(300), C(700)))});
    run(body);
    RegCandidate* x = find_candidate(var(-4));
    ASSERT_TRUE(x);
    EXPECT_EQ(x->use_count, 12);
    EXPECT_EQ(x->reg, 3);
    RegCandidate* k = find_candidate(C(1000));
    ASSERT_TRUE(k);
    EXPECT_EQ(k->use_count, 3);
    EXPECT_FALSE(find_candidate(C(300))) << "folded before counting";
    EXPECT_EQ(k->reg, 4);
    Statement* group = sw->body->next;
    EXPECT_EQ(group->body->expr->left->kind, EX_REGISTER);
    EXPECT_EQ(group->body->expr->right->kind, EX_REGISTER);
    EXPECT_EQ(node_value(group->body->expr->right), 4);
    EXPECT_EQ(loop->aux_expr->kind, EX_REGISTER);
    EXPECT_EQ(loop->alt_expr->kind, EX_REGISTER);
    EXPECT_EQ(cond->alt->expr->left->kind, EX_REGISTER);
}

TEST_F(RegVarTest, CallsAndNamesCountAsAddresses) {
    // f called three times goes through an address register; the
    // arguments are counted as values.
    auto call_with = [](ExprNode* arg) { return N(EX_CALL, NA("f"), N(EX_SEQUENCE, arg)); };
    Statement* body = list({ex(call_with(var(-4))), ex(call_with(var(-4))), ex(call("f"))});
    std::string code = run(body);
    EXPECT_EQ(reg_of(NA("f")), 10);
    EXPECT_EQ(reg_of(var(-4)), 3);
    EXPECT_EQ(code, "\tmovem.l\t#$1020,-(a7)\n\tmove.l\t#f,a2\n");
    EXPECT_EQ(body->expr->left->kind, EX_REGISTER);
    EXPECT_EQ(body->expr->right->left->kind, EX_REGISTER);
}

TEST_F(RegVarTest, IncompleteTreesAreWalkedAsEmpty) {
    Statement* loop = st(ST_FOR, nullptr, nullptr);
    Statement* body = list({ex(nullptr), st(ST_RETURN), st(ST_IF, nullptr, ex(nullptr)), loop,
                            st(ST_SWITCH, nullptr, list({default_group(nullptr)})),
                            ex(N(EX_ASSIGN, nullptr, C(1000))), ex(N(EX_CALL, nullptr))});
    EXPECT_EQ(run(body), "");
    EXPECT_EQ(saved_register_mask, 0);
}

}  // namespace
