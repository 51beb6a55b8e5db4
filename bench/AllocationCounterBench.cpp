// The allocation counter itself: each way onto the heap counts exactly once. Fails (as a skipped
// benchmark with the reason) when one is missed, so a figure of 0 allocations elsewhere can be trusted.
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <string>

namespace {

// An alignment of 64 is above what plain operator new guarantees on common platforms, so `new
// Aligned` picks the overload that takes std::align_val_t.
struct alignas(64) Aligned {
    float values[16];
};

void BM_AllocationCounterCoverage(benchmark::State& state) {
    std::string missed;
    // The difference must be exactly 1: 0 means the call was missed and 2 that it was counted
    // twice. The message is built after the second reading, so its own allocations do not disturb
    // the result.
    auto expectOne = [&missed](const char* what, auto allocate) {
        const uint64_t before = AllocationCount();
        allocate();
        if (AllocationCount() - before != 1)
            missed += std::string(missed.empty() ? "" : ", ") + what;
    };
    for (auto _ : state) {
        // Cleared on each pass, so the report describes the last one and names do not pile up.
        missed.clear();
        expectOne("operator new", [] {
            int* p = new int(1);
            // Without this the compiler may drop the new and delete pair altogether, and nothing
            // would be counted.
            benchmark::DoNotOptimize(p);
            delete p;
        });
        expectOne("aligned operator new", [] {
            Aligned* p = new Aligned();
            benchmark::DoNotOptimize(p);
            delete p;
        });
        // In sanitizer builds the C functions are not counted by design, so checking them would
        // report false misses.
        if (AllocationCountCoversC()) {
            expectOne("malloc", [] {
                void* p = std::malloc(24);
                benchmark::DoNotOptimize(p);
                std::free(p);
            });
            expectOne("calloc", [] {
                void* p = std::calloc(3, 8);
                benchmark::DoNotOptimize(p);
                std::free(p);
            });
            expectOne("realloc", [] {
                // realloc on null acts as malloc.
                void* p = std::realloc(nullptr, 40);
                benchmark::DoNotOptimize(p);
                std::free(p);
            });
            expectOne("aligned_alloc", [] {
                // The size is a multiple of the alignment, as C11 asked of aligned_alloc.
                void* p = std::aligned_alloc(64, 128);
                benchmark::DoNotOptimize(p);
                std::free(p);
            });
        }
    }
    if (!missed.empty())
        state.SkipWithError(("the allocation counter missed: " + missed).c_str());
    state.counters["covers_c_heap"] = AllocationCountCoversC() ? 1 : 0;
}
BENCHMARK(BM_AllocationCounterCoverage);

} // namespace
