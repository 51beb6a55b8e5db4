// Linked into the test binaries that hold GL tests. The Mesa GL driver keeps a few allocations for the
// life of the process and unloads before the leak check runs, so they cannot be suppressed by name; a
// binary run by hand therefore starts with leak checks off. Under CTest every test's ASAN_OPTIONS
// overrides this: leak checks on, except for the GL tests (see tests/CMakeLists.txt).
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
