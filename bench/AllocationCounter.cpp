/*
 * Replaces the program's allocation functions with versions that add one to a shared counter and
 * pass the request on. In a plain build the C functions are replaced and do the counting, and
 * operator new reaches them through Allocate and AllocateAligned. In a sanitizer build the C
 * functions are left alone and those two helpers count instead. Either way a request must pass
 * through Count once, so a new path should call a counting function or Count itself, not both.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <malloc.h>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define FOAMLANE_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
// The feature test has its own #if because a compiler without __has_feature could not parse the
// call, even behind a defined() check in the same condition.
#define FOAMLANE_SANITIZED_HEAP 1
#endif
#endif

namespace {

// Initialised at compile time, so it is ready for allocations made by the constructors of other
// globals.
std::atomic<uint64_t> g_allocations{0};

// Relaxed order is enough, as only the total matters and no other data is published through it.
// This runs inside malloc, so it must not allocate.
void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

uint64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

#ifndef FOAMLANE_SANITIZED_HEAP

// The C heap: glibc lets a program replace malloc and friends and still reach its own allocator through
// the __libc_* entry points, which it exports for exactly this.
extern "C" {
// The replacements have to call these names; calling malloc from here would come back into the
// replacement without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

// The count goes up before the attempt, so a request that fails is counted as well.
void* malloc(std::size_t size) noexcept {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    Count();
    return __libc_calloc(count, size);
}
// Every call counts as one, even when the block is resized in place or shrunk.
void* realloc(void* p, std::size_t size) noexcept {
    Count();
    return __libc_realloc(p, size);
}
// Frees are not counted: the counter is a running total of requests, not of live blocks, and users
// compare two readings.
void free(void* p) noexcept {
    __libc_free(p);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    Count();
    return __libc_memalign(alignment, size);
}
// Goes straight to the glibc entry point, since passing through memalign above would count twice.
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    Count();
    return __libc_memalign(alignment, size);
}
// A refused alignment returns before counting: for 24, 24 & 23 is 16, so it is rejected, while 64
// & 63 is 0. On either error `out` is left untouched.
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    // A power of two and a multiple of sizeof(void*), as POSIX asks.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    Count();
    void* p = __libc_memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
}

bool AllocationCountCoversC() {
    return true;
}

namespace {

// operator new goes through the counted malloc above, so each allocation counts once.
void* Allocate(std::size_t size) {
    // operator new must give a real pointer for size 0, but malloc(0) may return null, which the
    // callers would take for lack of memory.
    return std::malloc(size ? size : 1);
}
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    // Small alignments are raised to the size of a pointer, so a request for 4 becomes 8 on a
    // 64-bit system.
    return memalign(align < sizeof(void*) ? sizeof(void*) : align, size ? size : 1);
}

} // namespace

#else

bool AllocationCountCoversC() {
    return false;
}

namespace {

void* Allocate(std::size_t size) {
    // malloc belongs to the sanitizer in this build and does not count, so the helper has to.
    Count();
    return std::malloc(size ? size : 1);
}
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Count();
    const auto align = static_cast<std::size_t>(alignment);
    void* p = nullptr;
    // posix_memalign reports failure by its return value; it is turned into null, the one sign of
    // failure the operators below look for.
    return ::posix_memalign(&p, align < sizeof(void*) ? sizeof(void*) : align, size ? size : 1) == 0
               ? p
               : nullptr;
}

} // namespace

#endif

void* operator new(std::size_t size) {
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards to the plain form, which counts and throws for both.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Null is passed on to the caller, as the nothrow forms promise.
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}

// All forms of delete end in free, which fits because every block above, aligned ones included,
// comes from the malloc family. Size and alignment are therefore not needed.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
