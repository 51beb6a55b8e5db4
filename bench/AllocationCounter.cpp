#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> g_allocationCount{0};
} // namespace

uint64_t AllocationCount() {
    return g_allocationCount.load(std::memory_order_relaxed);
}

// The array and nothrow forms of the standard library call this one, so they are counted too.
void* operator new(std::size_t size) {
    g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
