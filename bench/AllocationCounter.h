// Counts heap allocations made through the global operator new, so benchmarks can report allocations
// per iteration: read AllocationCount() before and after the measured code.
#pragma once

#include <cstdint>

uint64_t AllocationCount();
