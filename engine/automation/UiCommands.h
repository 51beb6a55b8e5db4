// The protocol's interface commands over the UI event system:
//   {"cmd":"buttons"}                 -> {"ok":true,"buttons":[{"name":..,"clickable":..,"text":..}]}
//   {"cmd":"click","button":"NAME"}   presses and releases the shown button NAME at its centre, one frame
//                                       each, as a finger would -> {"ok":true,"frame":F}
// A button is named by its game object; "shown" means active in the hierarchy under a live canvas.
// Clicking a button that is not shown, or shown but not clickable (not interactable, or covered by
// another raycast target), answers an error and touches nothing.
#pragma once

namespace engine {

class AutomationServer;
class Runtime;

class UiCommands {
public:
    static void Register(AutomationServer& server, Runtime& runtime);
};

} // namespace engine
