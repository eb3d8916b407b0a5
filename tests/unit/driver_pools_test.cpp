// Memory pools: the rounding of requests, when a new block is taken, the
// zero fill, the choice of pool by global_pool_active, and the release
// messages that count blocks.
#include "source_fixture.h"

#include <cstdint>
#include <cstring>

#include "output/asm_writer.h"

namespace {

class Pools : public FrontTest {
protected:
    // Releases the chosen pool and returns the message it prints, which is how the tests learn the
    // number of blocks.
    static std::string release(bool local) {
        testing::internal::CaptureStdout();
        if (local) release_local_pool();
        else release_global_pool();
        return testing::internal::GetCapturedStdout();
    }

    static char* alloc(int size) { return static_cast<char*>(pool_alloc(size)); }
};

// Two requests in a row lie next to each other in the block, so their distance is the rounded size
// of the first: 9 bytes take 16. All the requests here add up to 256 bytes, so no new block comes
// between a pair.
TEST_F(Pools, RequestsAreRoundedToEightBytes) {
    const std::pair<int, int> cases[] = {{1, 8}, {3, 8}, {8, 8}, {9, 16}, {28, 32}, {131, 136}};
    for (auto [size, taken] : cases) {
        char* first = alloc(size);
        char* second = alloc(1);
        EXPECT_EQ(second - first, taken) << size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 8, 0u);
    }
    EXPECT_EQ(global_pool.bytes_used + global_pool.bytes_free, POOL_BLOCK_SPACE);
}

// The used and free counts describe the current block only: after the second request 16 bytes are
// used, not 2056. The new block is put at the head of the list and links to the older one.
TEST_F(Pools, ARequestThatDoesNotFitStartsANewBlock) {
    alloc(2040);
    EXPECT_EQ(global_pool.bytes_free, 8);
    PoolBlock* first = global_pool.first_block;
    alloc(16);  // 8 bytes are missing: the remainder is abandoned
    EXPECT_NE(global_pool.first_block, first);
    EXPECT_EQ(global_pool.first_block->link, first);
    EXPECT_EQ(global_pool.bytes_used, 16);
    EXPECT_EQ(global_pool.bytes_free, POOL_BLOCK_SPACE - 16);
    EXPECT_EQ(release(false), " releasing 4096 bytes global tables.\n");
}

// The 8 bytes taken first leave too little room, so the large request has to open a second block,
// which it fills to the last byte.
TEST_F(Pools, AFullBlockRequestFitsAFreshBlock) {
    alloc(8);
    char* whole = alloc(POOL_BLOCK_SPACE);
    EXPECT_EQ(global_pool.bytes_free, 0);
    memset(whole, 0x5a, POOL_BLOCK_SPACE);  // all of it is usable
    EXPECT_EQ(release(false), " releasing 4096 bytes global tables.\n");
}

// A block holds 85 pieces of 24 bytes, so 1000 pieces run through twelve blocks. Each piece is
// filled with 0xff after its check, so memory handed out again would fail the zero test.
TEST_F(Pools, MemoryIsZeroFilledAndNeverHandedOutTwice) {
    std::vector<char*> pieces;
    for (int i = 0; i < 1000; i++) {
        char* p = alloc(24);
        for (int j = 0; j < 24; j++) ASSERT_EQ(p[j], 0);
        memset(p, 0xff, 24);
        pieces.push_back(p);
    }
    for (size_t i = 1; i < pieces.size(); i++) ASSERT_NE(pieces[i], pieces[i - 1]);
}

// A counter of zero sends requests to the local pool, and a nonzero one to the global pool.
TEST_F(Pools, ActiveCounterChoosesThePool) {
    global_pool_active = 0;
    alloc(10);
    EXPECT_EQ(local_pool.bytes_used, 16);
    EXPECT_EQ(global_pool.bytes_used, 0);
    global_pool_active++;  // a bracket inside a function body
    alloc(10);
    global_pool_active--;
    EXPECT_EQ(global_pool.bytes_used, 16);
    EXPECT_EQ(local_pool.bytes_used, 16);
    global_pool_active = 1;
    // Blocks are counted, not bytes: 16 bytes used report one block.
    EXPECT_EQ(release(true), " releasing 2048 bytes local tables.\n");
    EXPECT_EQ(local_pool.first_block, nullptr);
    EXPECT_EQ(local_pool.bytes_free, 0);
    EXPECT_EQ(local_pool.bytes_used, 0);
    // A second release finds an empty pool and reports zero, so releasing twice does no harm.
    EXPECT_EQ(release(true), " releasing 0 bytes local tables.\n");
    EXPECT_EQ(release(false), " releasing 2048 bytes global tables.\n");
}

// The oversized block counts as one block of 2048 in the message, whatever its real size, so
// together with the ordinary block the release reports 4096.
TEST_F(Pools, AnOversizedRequestGetsABlockOfItsOwn) {
    char* small = alloc(8);
    int used = global_pool.bytes_used;
    char* big = alloc(3 * POOL_BLOCK_SPACE);
    for (int i = 0; i < 3 * POOL_BLOCK_SPACE; i++) ASSERT_EQ(big[i], 0);
    memset(big, 1, 3 * POOL_BLOCK_SPACE);
    // The current block goes on serving small requests.
    EXPECT_EQ(global_pool.bytes_used, used);
    EXPECT_EQ(alloc(8), small + 8);
    EXPECT_EQ(release(false), " releasing 4096 bytes global tables.\n");
}

// A literal still waiting must not outlast the global pool, so the release clears the list as
// well.
TEST_F(Pools, GlobalReleaseForgetsPendingStrings) {
    add_string_literal("abc");
    ASSERT_NE(pending_strings, nullptr);
    release(false);
    EXPECT_EQ(pending_strings, nullptr);
}

}  // namespace
