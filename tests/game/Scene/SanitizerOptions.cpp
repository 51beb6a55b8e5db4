// The Mesa GL driver keeps a few blocks for the life of the process, which the leak checker would
// report after the GL tests; this binary turns leak checks off even when run outside the test presets.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
