/*
 * Demangles a type's name through the C++ ABI and strips its scope, using the raw name when
 * demangling fails.
 */
#include "game/UI/UITypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace game {

std::string UITypeName::Of(std::type_index type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keep the class name only: "game::MainPanel" -> "MainPanel".
    if (size_t colons = name.rfind("::"); colons != std::string::npos)
        name.erase(0, colons + 2);
    return name;
}

} // namespace game
