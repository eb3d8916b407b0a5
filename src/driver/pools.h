// Memory pools: every record of the compiler is carved out of one of two
// pools and freed only with its whole pool.
#pragma once
#include <cstddef>
#include <new>

constexpr int POOL_BLOCK_SPACE = 2048;

struct PoolBlock {
    PoolBlock* link;       // block that was current before this one
    unsigned space;        // bytes of allocation space that follow
    unsigned used;         // bytes handed out, once the block is no longer current
    // `space` bytes (POOL_BLOCK_SPACE but for an oversized request) follow
};

struct MemoryPool {
    PoolBlock* first_block;  // newest block, null when empty
    int bytes_free;
    int bytes_used;
};

extern MemoryPool global_pool;
extern MemoryPool local_pool;
extern int global_pool_active;  // nonzero: allocations come from global_pool

// Records on this host hold 8-byte pointers: every request is rounded up
// to a multiple of this.
constexpr int POOL_GRAIN = 8;

// The road of pool_alloc that takes a new block (or handles a size out of
// the ordinary).
void* pool_alloc_refill(int size);

// Returns `size` zero-filled bytes from the active pool; never null.
// Inline: a record is made for every token of an expression, so the
// common case is only the pointer bump.
inline void* pool_alloc(int size) {
    MemoryPool* pool = global_pool_active ? &global_pool : &local_pool;
    int rounded = (size + POOL_GRAIN - 1) & -POOL_GRAIN;
    if (static_cast<unsigned>(size - 1) < static_cast<unsigned>(POOL_BLOCK_SPACE) &&
        rounded <= pool->bytes_free) {
        char* result = reinterpret_cast<char*>(pool->first_block + 1) + pool->bytes_used;
        pool->bytes_free -= rounded;
        pool->bytes_used += rounded;
        return result;
    }
    return pool_alloc_refill(size);
}
// Ends the run as an exhausted pool does (" not enough memory.", the
// outputs as far as written, status 1); also the handler of a failed new
// and of the other heap requests outside the pools.
[[noreturn]] void memory_exhausted();
void release_local_pool();
// True when `address` lies in a block of the local pool.
bool in_local_pool(const void* address);
void release_global_pool();
// Empties a pool of one's own (its blocks kept for reuse), without a message.
void empty_pool(MemoryPool* pool);
// Both pools empty and the global one active, without a message. The lists
// whose records lived in the pools are emptied by their owners.
void reset_pools();

// A zero-filled record of type T from the active pool.
template <class T>
T* pool_new() {
    return static_cast<T*>(pool_alloc(static_cast<int>(sizeof(T))));
}
