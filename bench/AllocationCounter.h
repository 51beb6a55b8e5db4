// Counts heap allocations made through the global operator new (replaced in AllocationCounter.cpp), so
// benchmarks can report allocations per frame.
#pragma once

#include <cstdint>

uint64_t AllocationCount();
