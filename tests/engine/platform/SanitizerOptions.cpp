// The GL driver (Mesa) keeps a few allocations until process exit and unloads before the leak check
// runs, so they cannot be suppressed by name. Leak checking is off for this binary, as CTest means it to
// be for every test binary.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
