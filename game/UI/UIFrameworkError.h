// The one error the game throws: a screen type that the interface manager does not own. Opening,
// closing or showing an unregistered panel, popup or overlay is a programming error of the screen that
// asked, so it stops the caller instead of failing soft.
#pragma once

#include <stdexcept>
#include <string>

namespace game {

class UIFrameworkError : public std::logic_error {
public:
    explicit UIFrameworkError(const std::string& message) : std::logic_error(message) {}
};

} // namespace game
