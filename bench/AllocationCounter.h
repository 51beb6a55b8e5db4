// Counts heap allocations so benchmarks can report allocations per frame. In an optimised build without
// sanitizers every way onto the heap is counted: malloc, calloc, realloc, aligned_alloc, posix_memalign,
// memalign and every form of operator new (plain, array, aligned, nothrow), also those made by the
// libraries (SDL, the GL driver). Sanitizer builds keep their own allocator, so there only operator new is
// counted (AllocationCountCoversC() says which).
#pragma once

#include <cstdint>

uint64_t AllocationCount();
bool AllocationCountCoversC();
