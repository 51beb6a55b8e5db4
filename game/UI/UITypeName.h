// Readable names of the interface's types, as the screens call themselves in messages and in the
// automation state: the class name without its namespace ("MainPanel", "MainSceneUIManager").
#pragma once

#include <string>
#include <typeindex>

namespace game {

class UITypeName {
public:
    static std::string Of(std::type_index type);
    template <typename T>
    static std::string Of(const T& object) {
        return Of(std::type_index(typeid(object)));
    }
};

} // namespace game
