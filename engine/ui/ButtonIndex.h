// The enabled buttons, kept as buttons are enabled, disabled and destroyed, so looking one up by its
// object's name costs a pass over the enabled buttons instead of a walk of every canvas.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

class Button;

class ButtonIndex {
public:
    static void Add(Button& button);
    static void Remove(Button& button);
    // Enabled buttons whose object is named `name`, in the order they were enabled.
    static std::vector<Button*> Named(std::string_view name);
    static size_t size();
};

} // namespace engine
