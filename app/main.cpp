#include "engine/core/Runtime.h"

int main() {
    engine::Runtime runtime;
    runtime.Frame(1.0f / 60.0f);
    return 0;
}
