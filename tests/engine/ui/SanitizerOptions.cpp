// The test targets are meant to run with ASAN_OPTIONS=detect_leaks=0 (tests/CMakeLists.txt asks for it),
// but only the first variable of that ENVIRONMENT list reaches the discovered tests. The Mesa GL driver
// keeps a few blocks for the life of the process, which the leak checker would report after the GL
// tests, so this binary sets the intended option itself.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
