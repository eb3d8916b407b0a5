#include "driver/pools.h"

MemoryPool global_pool;
MemoryPool local_pool;
int global_pool_active = 1;
void* pool_alloc(int size) { return {}; }
void release_local_pool() {}
void release_global_pool() {}
