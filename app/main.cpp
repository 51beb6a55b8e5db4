#include "app/Application.h"

// In sanitizer builds: the Mesa GL driver keeps a few blocks for the life of the process, which the leak
// checker would report at every exit of a windowed run.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

int main(int argc, char** argv) {
    return app::Application::Main(argc, argv);
}
