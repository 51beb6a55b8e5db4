// Counts heap allocations made through operator new in the benchmark binary, so a benchmark can
// report how many allocations the code it measures makes. The replacement operators live in
// AllocationCounter.cpp and apply to the whole `benchmarks` binary.
#pragma once

#include <cstdint>

// Allocations through any form of operator new since the process started.
uint64_t AllocationCount();
