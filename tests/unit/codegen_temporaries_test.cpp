// Temporary registers: rotation, the save when a claim lands on a live
// register, the pop exactly when the owner's register was taken over, and
// release of operands that hold no temporary.
#include "codegen_fixture.h"

#include "driver/pools.h"

using namespace cgtest;

namespace {

struct CgexprTemps : ::testing::Test {
    void SetUp() override { fresh_state(); }
    void TearDown() override { fresh_state(); }
};

void expect_temp(const AddrMode* op, int kind, int reg, int seq) {
    EXPECT_EQ(op->kind, kind);
    EXPECT_EQ(op->reg, reg);
    EXPECT_EQ(op->temp_seq, seq);
    EXPECT_EQ(op->scratch, 0);
}

AddrMode* operand(int kind, int reg) {
    AddrMode* op = pool_new<AddrMode>();
    op->kind = static_cast<AddrModeKind>(kind);
    op->reg = static_cast<uint8_t>(reg);
    return op;
}

}  // namespace

TEST_F(CgexprTemps, DataRotationSavesOnFourthClaimAndRestoresOnce) {
    AddrMode* t0 = alloc_data_temp();
    AddrMode* t1 = alloc_data_temp();
    AddrMode* t2 = alloc_data_temp();
    EXPECT_EQ(take_code(), "");
    expect_temp(t0, AM_DREG, 0, 0);
    expect_temp(t1, AM_DREG, 1, 1);
    expect_temp(t2, AM_DREG, 2, 2);

    AddrMode* t3 = alloc_data_temp();
    expect_temp(t3, AM_DREG, 0, 3);
    EXPECT_EQ(take_code(), "\tmove.l\td0,-(a7)\n");
    EXPECT_EQ(data_temp_high, 3);
    EXPECT_EQ(data_temp_count, 4);

    release_temp(t3);
    restore_temp(t2);  // 3 - 2 < 3: still in its register
    EXPECT_EQ(take_code(), "");
    restore_temp(t0);  // 3 - 0 = 3: D0 was taken over
    EXPECT_EQ(take_code(), "\tmove.l\t(a7)+,d0\n");
    EXPECT_EQ(data_temp_high, 2);
    restore_temp(t1);
    restore_temp(t2);
    restore_temp(t0);  // already back: no second pop
    EXPECT_EQ(take_code(), "");
    release_temp(t2);
    release_temp(t1);
    release_temp(t0);
    EXPECT_TRUE(temps_balanced());
}

TEST_F(CgexprTemps, AddressRotationSavesOnThirdClaim) {
    AddrMode* a0 = alloc_addr_temp();
    AddrMode* a1 = alloc_addr_temp();
    EXPECT_EQ(take_code(), "");
    expect_temp(a0, AM_AREG, 0, 0);
    expect_temp(a1, AM_AREG, 1, 1);
    AddrMode* a2 = alloc_addr_temp();
    expect_temp(a2, AM_AREG, 0, 2);
    EXPECT_EQ(take_code(), "\tmove.l\ta0,-(a7)\n");
    release_temp(a2);
    // Used as a base register, the older temporary still comes back.
    a0->kind = AM_DISP;
    restore_temp(a1);
    EXPECT_EQ(take_code(), "");
    restore_temp(a0);
    EXPECT_EQ(take_code(), "\tmove.l\t(a7)+,a0\n");
    release_temp(a1);
    release_temp(a0);
    EXPECT_TRUE(temps_balanced());
}

TEST_F(CgexprTemps, ClaimAfterReleaseReusesRegisterWithoutSecondSave) {
    for (int i = 0; i < 3; i++)
        alloc_data_temp();
    AddrMode* t = alloc_data_temp();
    release_temp(t);
    AddrMode* again = alloc_data_temp();
    expect_temp(again, AM_DREG, 0, 3);
    EXPECT_EQ(take_code(), "\tmove.l\td0,-(a7)\n");
}

TEST_F(CgexprTemps, ResetEmitsNoPops) {
    for (int i = 0; i < 4; i++)
        alloc_data_temp();
    for (int i = 0; i < 3; i++)
        alloc_addr_temp();
    take_code();
    reset_temps();
    EXPECT_EQ(take_code(), "");
    EXPECT_TRUE(temps_balanced());
    expect_temp(alloc_data_temp(), AM_DREG, 0, 0);
}

TEST_F(CgexprTemps, ReleaseCountsOnlyOperandsHoldingTemporaries) {
    struct Case {
        int kind, reg, data_step, addr_step;
    } cases[] = {
        {AM_IMM, 0, 0, 0},      {AM_ABS, 0, 0, 0},     {AM_DREG, 0, 1, 0},
        {AM_DREG, 2, 1, 0},     {AM_DREG, 3, 0, 0},    {AM_DREG, 7, 0, 0},
        {AM_AREG, 0, 0, 1},     {AM_AREG, 1, 0, 1},    {AM_AREG, 2, 0, 0},
        {AM_AREG, 5, 0, 0},     {AM_IND, 0, 0, 1},     {AM_DISP, 1, 0, 1},
        {AM_INDEX_D, 0, 0, 1},  {AM_DISP, 6, 0, 0},    {AM_POSTINC, 7, 0, 0},
        {AM_PREDEC, 7, 0, 0},   {AM_INDEX_A, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " reg " << c.reg);
        data_temp_count = 2;
        addr_temp_count = 2;
        release_temp(operand(c.kind, c.reg));
        EXPECT_EQ(data_temp_count, 2 - c.data_step);
        EXPECT_EQ(addr_temp_count, 2 - c.addr_step);
    }
    release_temp(nullptr);
    restore_temp(nullptr);
    EXPECT_EQ(take_code(), "");
}

TEST_F(CgexprTemps, RestoreIgnoresOperandsWithoutTemporaries) {
    // Rotation far past every sequence number: only a real temporary pops.
    data_temp_high = 9;
    addr_temp_high = 9;
    for (int kind : {AM_IMM, AM_ABS}) {
        restore_temp(operand(kind, 0));
    }
    restore_temp(operand(AM_DREG, 4));
    restore_temp(operand(AM_AREG, 3));
    restore_temp(operand(AM_DISP, 6));
    EXPECT_EQ(take_code(), "");
    EXPECT_EQ(data_temp_high, 9);
    EXPECT_EQ(addr_temp_high, 9);
}

TEST_F(CgexprTemps, PushAndPopAreLongMovesThroughTheStack) {
    push_temp(1, AM_AREG);
    pop_temp(2, AM_DREG);
    EXPECT_EQ(take_code(), "\tmove.l\ta1,-(a7)\n\tmove.l\t(a7)+,d2\n");
}

// The saves before a call go on the stack oldest first, across both kinds,
// so that the owners, popping newest first, each get their own value back.
TEST_F(CgexprTemps, SavesOfBothKindsNestOldestFirst) {
    AddrMode* d0 = alloc_data_temp();
    AddrMode* a0 = alloc_addr_temp();
    AddrMode* d1 = alloc_data_temp();
    save_live_temporaries();
    EXPECT_EQ(take_code(), "\tmove.l\td0,-(a7)\n\tmove.l\ta0,-(a7)\n\tmove.l\td1,-(a7)\n");
    EXPECT_EQ(data_temp_count, 2);
    EXPECT_EQ(addr_temp_count, 1);
    restore_temp(d1);
    restore_temp(a0);
    restore_temp(d0);
    EXPECT_EQ(take_code(), "\tmove.l\t(a7)+,d1\n\tmove.l\t(a7)+,a0\n\tmove.l\t(a7)+,d0\n");
    // A second save finds nothing left in a register that is not saved.
    save_live_temporaries();
    save_live_temporaries();
    EXPECT_EQ(take_code(), "\tmove.l\td0,-(a7)\n\tmove.l\ta0,-(a7)\n\tmove.l\td1,-(a7)\n");
}

// A value saved by the rotation before an older one is saved for a call
// lies below it: its pop reads it where it lies and closes the gap.
TEST_F(CgexprTemps, PopOfAValueBelowANewerSaveClosesTheGap) {
    AddrMode* a0 = alloc_addr_temp();
    AddrMode* d[4];
    for (AddrMode*& t : d) t = alloc_data_temp();
    EXPECT_EQ(take_code(), "\tmove.l\td0,-(a7)\n");
    save_live_temporaries();
    EXPECT_EQ(take_code(), "\tmove.l\ta0,-(a7)\n\tmove.l\td1,-(a7)\n\tmove.l\td2,-(a7)\n"
                           "\tmove.l\td0,-(a7)\n");
    for (int i = 3; i >= 1; i--) {
        restore_temp(d[i]);
        release_temp(d[i]);
    }
    take_code();
    restore_temp(d[0]);
    EXPECT_EQ(take_code(), "\tmove.l\t4(a7),d0\n\tmove.l\t0(a7),4(a7)\n\tadd.l\t#4,a7\n");
    restore_temp(a0);
    EXPECT_EQ(take_code(), "\tmove.l\t(a7)+,a0\n");
    release_temp(d[0]);
    release_temp(a0);
    EXPECT_TRUE(temps_balanced());
}
