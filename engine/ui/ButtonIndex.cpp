/*
 * Keeps one process-wide list of raw button pointers without owning them, so a button must be
 * removed before it is destroyed.
 */
#include "engine/ui/ButtonIndex.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Button*>& Enabled() {
    static std::vector<Button*> buttons;
    return buttons;
}

} // namespace

void ButtonIndex::Add(Button& button) {
    std::vector<Button*>& buttons = Enabled();
    // A second Add keeps the single entry where it is; Remove followed by Add moves the button to
    // the end, which is how Named gets its order.
    if (std::find(buttons.begin(), buttons.end(), &button) == buttons.end())
        buttons.push_back(&button);
}

void ButtonIndex::Remove(Button& button) {
    std::vector<Button*>& buttons = Enabled();
    buttons.erase(std::remove(buttons.begin(), buttons.end(), &button), buttons.end());
}

std::vector<Button*> ButtonIndex::Named(std::string_view name) {
    std::vector<Button*> out;
    for (Button* button : Enabled())
        if (button->gameObject().name() == name)
            out.push_back(button);
    return out;
}

size_t ButtonIndex::size() {
    return Enabled().size();
}

} // namespace engine
