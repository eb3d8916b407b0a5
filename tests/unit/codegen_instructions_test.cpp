// Expression nodes, operand makers and the instruction list.
#include "output_fixture.h"

using namespace outtest;

namespace {

// Checks the building blocks the generator works with: expression nodes, the makers that wrap them
// into operands, and the instruction list that receives copies of those operands. Nodes are built
// first, operands may point to them, and emit_instruction links the copied operands in at the
// tail. The list is global, so the writer state is renewed before and after each test.
class OutList : public ::testing::Test {
protected:
    // Runs before the test body, so nodes and operands built inside a test come after the reset.
    void SetUp() override { fresh_writer(); }
    void TearDown() override { fresh_writer(); }
};

TEST_F(OutList, PlainValuesInNodeSlotsAreKeptWhole) {
    const int32_t values[] = {0, -1, 8, INT32_MIN, INT32_MAX};
    for (int32_t v : values) {
        ExprNode* n = new_value_node(EX_CONSTANT, v);
        EXPECT_EQ(n->kind, EX_CONSTANT);
        EXPECT_EQ(node_value(n), v);
        EXPECT_EQ(n->right, nullptr);
        set_value_node(n, EX_FRAME_ADDRESS, -v);
        EXPECT_EQ(n->kind, EX_FRAME_ADDRESS);
        EXPECT_EQ(node_value(n), static_cast<int32_t>(0u - static_cast<uint32_t>(v)));
    }
    ExprNode* a = new_value_node(EX_CONSTANT, 1);
    ExprNode* b = new_value_node(EX_CONSTANT, 2);
    ExprNode* sum = new_expr_node(EX_ADD, a, b);
    EXPECT_EQ(sum->kind, EX_ADD);
    EXPECT_EQ(sum->left, a);
    EXPECT_EQ(sum->right, b);
    ExprNode* named = new_name_node("count");
    EXPECT_EQ(named->kind, EX_NAME_ADDRESS);
    EXPECT_STREQ(named->name, "count");
    // The step amount is set beside the operand and must leave left untouched.
    ExprNode* step = new_expr_node(EX_POSTINC, a, nullptr);
    step->step = 4;
    EXPECT_EQ(step->step, 4);
    EXPECT_EQ(step->left, a);
}

// The nodes have no children, so the answer has to come from the kind alone. The sweep runs
// through 60 to cover unused numbers too, and a null node counts as no lvalue.
TEST_F(OutList, OnlyTheThreeLoadsAreLvalues) {
    for (int kind = 0; kind <= 60; kind++) {
        ExprNode* n = new_expr_node(kind, nullptr, nullptr);
        bool load = kind == EX_LOAD_BYTE || kind == EX_LOAD_WORD || kind == EX_LOAD_LONG;
        EXPECT_EQ(is_lvalue(n), load) << kind;
    }
    EXPECT_FALSE(is_lvalue(nullptr));
}

// An expr_kind of -1 marks operands that must carry no expression, such as registers. The
// remaining fields must be zero, because a stray scratch or temp_seq would make a plain operand
// look like a temporary.
TEST_F(OutList, MakersFillOnlyTheirFields) {
    struct Case { AddrMode* op; int kind, reg; int expr_kind; int32_t value; const char* text; };
    const Case cases[] = {
        {dreg_operand(7), AM_DREG, 7, -1, 0, "d7"},
        {areg_operand(6), AM_AREG, 6, -1, 0, "a6"},
        {immediate_operand(-5), AM_IMM, 0, EX_CONSTANT, -5, "#-5"},
        {label_operand(12), AM_ABS, 0, EX_LABEL_ADDRESS, 12, "m_L12"},
        {absolute_operand(4096), AM_ABS, 0, EX_CONSTANT, 4096, "4096"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.op->kind, c.kind);
        EXPECT_EQ(c.op->reg, c.reg);
        EXPECT_EQ(c.op->index_reg, 0);
        EXPECT_EQ(c.op->scratch, 0);
        EXPECT_EQ(c.op->temp_seq, 0);
        if (c.expr_kind < 0) {
            EXPECT_EQ(c.op->expr, nullptr);
        } else {
            // ASSERT leaves the test here, so the lines below cannot dereference a null
            // expression.
            ASSERT_NE(c.op->expr, nullptr);
            EXPECT_EQ(c.op->expr->kind, c.expr_kind);
            EXPECT_EQ(node_value(c.op->expr), c.value);
        }
        EXPECT_EQ(operand_text(c.op), c.text);
    }
    AddrMode* n = name_operand("c%switch");
    EXPECT_EQ(n->kind, AM_ABS);
    EXPECT_EQ(n->expr->kind, EX_NAME_ADDRESS);
    EXPECT_EQ(operand_text(n), "c%switch");
    ExprNode* node = new_value_node(EX_LABEL_ADDRESS, 3);
    AddrMode* d = direct_operand(node);
    EXPECT_EQ(d->kind, AM_ABS);
    EXPECT_EQ(d->expr, node);  // the node itself, not a copy
    AddrMode* m = mask_operand(0x0c08);
    EXPECT_EQ(m->kind, AM_MASK);
    EXPECT_EQ(m->mask, 0x0c08);
    // Push and pop both go through register 7, one decrementing before the access and the other
    // incrementing after it, so a pop undoes a push.
    EXPECT_EQ(push_operand->kind, AM_PREDEC);
    EXPECT_EQ(push_operand->reg, 7);
    EXPECT_EQ(pop_operand->kind, AM_POSTINC);
    EXPECT_EQ(pop_operand->reg, 7);
}

// The range is that of a signed word, tested on both sides of each limit. Only a bare constant
// node qualifies: the sum of 1 and 2 is refused although 3 would fit, since nothing is folded
// here.
TEST_F(OutList, FitsDisplacementOnlyForWordSizedIntegerConstants) {
    struct Case { ExprNode* node; bool fits; };
    const Case cases[] = {
        {C(32767), true},
        {C(-32768), true},
        {C(0), true},
        {C(32768), false},
        {C(-32769), false},
        {C(INT32_MIN), false},
        {new_name_node("x"), false},
        {new_value_node(EX_LABEL_ADDRESS, 1), false},
        {new_value_node(EX_FRAME_ADDRESS, 8), false},
        {new_expr_node(EX_ADD, C(1), C(2)), false},
        {nullptr, false},
    };
    for (const Case& c : cases) EXPECT_EQ(fits_displacement(c.node), c.fits);
}

TEST_F(OutList, AppendLinksBothWaysAndRestartsAfterAFlush) {
    Instruction* a = emit_instruction(OP_RTS, SZ_NONE, nullptr, nullptr);
    EXPECT_EQ(instruction_list.head, a);
    EXPECT_EQ(instruction_list.tail, a);
    EXPECT_EQ(a->prev, nullptr);
    EXPECT_EQ(a->next, nullptr);
    EXPECT_EQ(a->src, nullptr);
    EXPECT_EQ(a->dst, nullptr);
    Instruction* b = emit_label(9);
    Instruction* c = emit_instruction(OP_TST, SZ_WORD, dreg_operand(1), nullptr);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->prev, a);
    EXPECT_EQ(b->next, c);
    EXPECT_EQ(c->prev, b);
    EXPECT_EQ(instruction_list.tail, c);
    EXPECT_EQ(b->opcode, OP_LABEL);
    EXPECT_EQ(b->label, 9);
    EXPECT_EQ(b->size, 0);
    EXPECT_EQ(b->dst, nullptr);
    EXPECT_EQ(c->size, SZ_WORD);

    // An emptied list (head null) starts afresh though the old tail is stale.
    instruction_list.head = nullptr;
    Instruction* d = emit_instruction(OP_RTS, SZ_NONE, nullptr, nullptr);
    EXPECT_EQ(instruction_list.head, d);
    EXPECT_EQ(instruction_list.tail, d);
    EXPECT_EQ(d->prev, nullptr);
    // The stale tail must not be linked to the new instruction, or the flushed chain would run on
    // into the new list.
    EXPECT_EQ(c->next, nullptr);
}

// The copy is shallow: the instruction gets its own kind, register and temporary fields but shares
// the expression node. Turning the operand into (a1) after the move was emitted therefore leaves
// a0 in the instruction, whereas a change to the shared node would show in both.
TEST_F(OutList, EmittedOperandsAreCopiesSharingTheirExpression) {
    AddrMode* address = areg_operand(0);
    address->scratch = 1;
    address->temp_seq = 42;
    AddrMode* value = immediate_operand(3);
    Instruction* in = emit_instruction(OP_MOVE, SZ_LONG, value, address);
    // The generator rewrites its operand in place afterwards.
    address->kind = AM_IND;
    address->reg = 1;
    EXPECT_EQ(in->dst->kind, AM_AREG);
    EXPECT_EQ(in->dst->reg, 0);
    EXPECT_EQ(in->dst->scratch, 1);
    EXPECT_EQ(in->dst->temp_seq, 42);
    EXPECT_NE(in->src, value);
    EXPECT_EQ(in->src->expr, value->expr);
    EXPECT_EQ(copy_operand(nullptr), nullptr);
    AddrMode* mask_copy = copy_operand(mask_operand(0xff00));
    EXPECT_EQ(mask_copy->mask, 0xff00);
}

}  // namespace
