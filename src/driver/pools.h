// Memory pools: every record of the compiler is carved out of one of two
// pools and freed only with its whole pool.
#pragma once
#include <cstddef>
#include <new>

constexpr int POOL_BLOCK_SPACE = 2048;

struct PoolBlock {
    PoolBlock* link;       // block that was current before this one
    // POOL_BLOCK_SPACE bytes of allocation space follow
};

struct MemoryPool {
    PoolBlock* first_block;  // newest block, null when empty
    int bytes_free;
    int bytes_used;
};

extern MemoryPool global_pool;
extern MemoryPool local_pool;
extern int global_pool_active;  // nonzero: allocations come from global_pool

// Returns `size` zero-filled bytes from the active pool; never null.
void* pool_alloc(int size);
void release_local_pool();
void release_global_pool();

// A zero-filled record of type T from the active pool.
template <class T>
T* pool_new() {
    return static_cast<T*>(pool_alloc(static_cast<int>(sizeof(T))));
}
