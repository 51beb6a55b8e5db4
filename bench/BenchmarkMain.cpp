// The benchmark binary's entry point (every bench/*.cpp links into the one `benchmarks` binary).
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
