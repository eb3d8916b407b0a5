// Memory pools. Allocation is a pointer bump inside the current block of
// the active pool; a pool is released as a whole, block chain and all.
#include "driver/pools.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "declarations/symbols.h"
#include "driver/output_files.h"
#include "output/asm_writer.h"
#include "output/text_out.h"
#include "source/directives.h"

MemoryPool global_pool;
MemoryPool local_pool;
int global_pool_active = 1;

namespace {

// The space of a block starts aligned to the grain (the heap returns
// 16-aligned memory and the link word takes 8 bytes).
constexpr int GRAIN = POOL_GRAIN;
static_assert(sizeof(PoolBlock) % GRAIN == 0, "block space must start aligned");

char* block_space(PoolBlock* block) {
    return reinterpret_cast<char*>(block) + sizeof(PoolBlock);
}

// Blocks of released pools, kept for the next blocks taken: a function
// takes and releases a few blocks, and so does the next one, so the heap
// is asked only when a pool grows beyond what any pool held before.
// (Only blocks of the ordinary size are kept.)
PoolBlock* spare_blocks;

// The run ends with the message; the outputs take their places as far as
// they were written.
[[noreturn]] void end_run_out_of_memory(const char* message) {
    fputs(message, stdout);
    text_flush_all();
    place_open_outputs();
    exit(1);
}

// A zero-filled block with `space` bytes of allocation space; on a refusal
// of the heap the run ends here, with the pool's own message. A spare
// block is zero past the bytes it handed out, so only those are cleared.
PoolBlock* take_block(const MemoryPool* pool, size_t space) {
    if (space == POOL_BLOCK_SPACE && spare_blocks) {
        PoolBlock* block = spare_blocks;
        spare_blocks = block->link;
        memset(block_space(block), 0, block->used);
        block->link = nullptr;
        block->used = 0;
        return block;
    }
    void* memory = calloc(1, sizeof(PoolBlock) + space);
    if (!memory) end_run_out_of_memory(pool == &global_pool ? " not enough memory.\n" : " not enough local memory.\n");
    PoolBlock* block = static_cast<PoolBlock*>(memory);
    block->space = static_cast<unsigned>(space);
    return block;
}

// Returns every block of the pool to the heap; the number of blocks freed.
int free_blocks(MemoryPool* pool) {
    int blocks = 0;
    PoolBlock* block = pool->first_block;
    if (block) block->used = static_cast<unsigned>(pool->bytes_used);
    while (block) {
        PoolBlock* older = block->link;
        if (block->space == POOL_BLOCK_SPACE) {
            block->link = spare_blocks;
            spare_blocks = block;
        } else {
            free(block);
        }
        block = older;
        blocks++;
    }
    pool->first_block = nullptr;
    pool->bytes_free = 0;
    pool->bytes_used = 0;
    return blocks;
}

// A request larger than a block's space gets a block of its own, linked
// behind the current block so that the current block's free bytes stay in
// use. No caller should ask for this much.
void* alloc_oversized(MemoryPool* pool, int size) {
    PoolBlock* block = take_block(pool, static_cast<size_t>(size));
    if (pool->first_block) {
        block->link = pool->first_block->link;
        pool->first_block->link = block;
    } else {
        pool->first_block = block;  // full: the next request takes a fresh block
        pool->bytes_free = 0;
        pool->bytes_used = POOL_BLOCK_SPACE;
    }
    return block_space(block);
}

}  // namespace

void* pool_alloc_refill(int size) {
    if (size < 1) size = 1;
    size = (size + GRAIN - 1) / GRAIN * GRAIN;
    MemoryPool* pool = global_pool_active ? &global_pool : &local_pool;
    if (size <= pool->bytes_free) {
        char* result = block_space(pool->first_block) + pool->bytes_used;
        pool->bytes_free -= size;
        pool->bytes_used += size;
        return result;
    }
    if (size > POOL_BLOCK_SPACE) return alloc_oversized(pool, size);
    PoolBlock* block = take_block(pool, POOL_BLOCK_SPACE);
    if (pool->first_block) pool->first_block->used = static_cast<unsigned>(pool->bytes_used);
    block->link = pool->first_block;
    pool->first_block = block;
    pool->bytes_free = POOL_BLOCK_SPACE - size;
    pool->bytes_used = size;
    return block_space(block);
}

void release_local_pool() {
    int blocks = free_blocks(&local_pool);
    empty_symbol_list(&local_symbols);
    printf(" releasing %d bytes local tables.\n", blocks * POOL_BLOCK_SPACE);
}

bool in_local_pool(const void* address) {
    uintptr_t at = reinterpret_cast<uintptr_t>(address);
    for (PoolBlock* block = local_pool.first_block; block; block = block->link) {
        uintptr_t start = reinterpret_cast<uintptr_t>(block_space(block));
        if (at >= start && at < start + block->space) return true;
    }
    return false;
}

void release_global_pool() {
    int blocks = free_blocks(&global_pool);
    empty_symbol_list(&global_symbols);
    empty_symbol_list(&tag_symbols);
    empty_symbol_list(&macro_symbols);
    pending_strings = nullptr;
    // Member lists lived in the released blocks; their name indexes go too.
    release_member_indexes();
    printf(" releasing %d bytes global tables.\n", blocks * POOL_BLOCK_SPACE);
}

void empty_pool(MemoryPool* pool) { free_blocks(pool); }

void reset_pools() {
    free_blocks(&local_pool);
    free_blocks(&global_pool);
    global_pool_active = 1;
}

void memory_exhausted() { end_run_out_of_memory(" not enough memory.\n"); }
